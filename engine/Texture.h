#pragma once
// Pictures and sprite frames, shared through two caches. Emptying a cache
// drops only the cache's own references; sprites keep what they draw.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

// A picture file. Only its size is read here; the renderer loads the pixels.
class Texture : public Ref {
public:
    // Resolves NAME through the asset lookup and reads its PNG header. A missing or
    // unreadable file, or one whose header claims more pixels than the tier's largest
    // picture could have (or a texture can hold), gives an invalid texture of
    // placeholder size with one log line.
    static Texture* load(const std::string& name);
    // An invalid texture of placeholder size standing in for NAME (no log line).
    static Texture* placeholder(const std::string& name);
    const std::string& name() const { return fileName; }
    // Full path, "" for a placeholder.
    const std::string& path() const { return filePath; }
    int pixelWidth() const { return width; }
    int pixelHeight() const { return height; }
    // The picture's size in pixels at its tier's own scale, which lays it out (its size in
    // design units is this over the content scale factor): its core's pixel size, except
    // for a picture made sharper because the game shows it enlarged, which the tier's
    // sharp_pictures.plist lists with the size the tier's own picture would have.
    Size tierSize() const { return layoutSize; }
    // The part of the picture that a sprite of it shows and lays out by, in pixels from
    // the top-left: the whole picture, except for a backdrop drawn with margins beyond
    // its core for wider and taller screens, which the tier's backdrop_cores.plist lists.
    Rect corePixels() const { return core; }
    // The picture's trim: the part that holds all that shows, as fractions of its width
    // and height from its top-left (not to be confused with the core, which lays out):
    // all of it, unless the tier's trimmed_pictures.plist lists
    // fully transparent margins round it (name to a dict of trimX, trimY, trimW, trimH:
    // the part in pixels). A renderer may draw that part alone, where it lies.
    Rect shownPart() const { return part; }
    bool valid() const { return ok; }
    // True for a picture whose file was still on its way when it was loaded (a page
    // streams its pictures in): laid out at the size it will have, drawn once its
    // file is at path().
    bool late() const { return onItsWay; }
    // True when every pixel of the file is fully opaque (no alpha channel, no transparent
    // colour), so a quad of it hides whatever lies under it; false for a placeholder.
    bool opaque() const { return solid; }
    // Unique for the process, so renderers can key their uploads by it.
    unsigned long id() const { return serial; }
    bool init() { return true; }

    // Renderers learn here when a texture is gone so they can free its upload.
    static void setDestroyHook(std::function<void(unsigned long id)> hook);
    // Where a picture that is on its way will be, its size in pixels and whether
    // opaque() will hold for it.
    struct OnItsWay {
        std::string path;
        int width = 0, height = 0;
        bool opaque = false;
    };
    // A backend whose pictures arrive after the game has started says here which are
    // on their way (true, with OUT filled); load() then makes a late texture of a
    // missing one instead of a placeholder. An empty LOOKUP: none ever is.
    static void setOnItsWayLookup(
        std::function<bool(const std::string& name, OnItsWay& out)> lookup);

    Texture() = default;

protected:
    ~Texture() override;

private:
    std::string fileName, filePath;
    int width = 0, height = 0;
    Size layoutSize;
    Rect core;
    Rect part{0, 0, 1, 1};
    bool ok = false;
    bool solid = false;
    bool onItsWay = false;
    unsigned long serial = 0;
};

class TextureCache {
public:
    // The cached texture for NAME, loading it on first use (placeholder on failure).
    Texture* get(const std::string& name);
    // Drops every cached reference; textures in use live on.
    void removeAll();
    size_t count() const { return textures.size(); }

private:
    std::map<std::string, RefPtr<Texture>> textures;
};

// A rectangle of a texture, in texture pixels with the origin top-left.
class SpriteFrame : public Ref {
public:
    // TIER_SIZE as Texture::tierSize, for this frame; an empty one is the rectangle's size.
    // SHOWN_PART as Texture::shownPart, for the frame's rectangle.
    static SpriteFrame* create(Texture* texture, Rect pixelRect, const std::string& name,
                               Size tierSize = {}, Rect shownPart = {0, 0, 1, 1}) {
        return eng::create<SpriteFrame>(texture, pixelRect, name, tierSize, shownPart);
    }
    bool init(Texture* texture, Rect pixelRect, const std::string& name, Size tierSize,
              Rect shownPart);
    Texture* texture() const { return tex.get(); }
    Rect pixelRect() const { return rect; }
    const std::string& name() const { return frameName; }
    // As Texture::tierSize, from the frame's "tierW" and "tierH" in its sheet.
    Size tierSize() const { return layoutSize; }
    // As Texture::shownPart, from the frame's "trimX", "trimY", "trimW" and "trimH" in its
    // sheet (pixels from the rectangle's top-left).
    Rect shownPart() const { return part; }

private:
    RefPtr<Texture> tex;
    Rect rect;
    Rect part{0, 0, 1, 1};
    std::string frameName;
    Size layoutSize;
};

class SpriteFrameCache {
public:
    // Adds every frame of a sheet plist (asset name); false with one log line on failure.
    bool addSheet(const std::string& plistName);
    // The named frame, or nullptr with one log line.
    SpriteFrame* get(const std::string& frameName);
    // Drops frames that nothing but the cache holds.
    void removeUnused();
    void removeAll();
    size_t count() const { return frames.size(); }

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames;
    std::map<std::string, bool> loadedSheets;
};

}  // namespace eng
