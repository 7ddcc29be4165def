#include "engine/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "engine/AssetCheck.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/Stage.h"

namespace eng {
namespace {

// Size of the stand-in for a missing picture, in design units.
constexpr float kPlaceholderSize = 32;
// The longest side, in pixels, of a texture the renderers take.
constexpr int kTextureSide = 16384;
// Design units squared that no picture of the game comes near: its largest, a sprite
// sheet made sharper, covers about 500 x 510. A header that claims far more at the
// stage's scale is no picture of the game's, and decoding it would take gigabytes.
constexpr double kMostPictureUnits = 1024.0 * 1024.0;

std::function<void(unsigned long)>& destroyHook() {
    static std::function<void(unsigned long)> hook;
    return hook;
}

std::function<bool(const std::string&, Texture::OnItsWay&)>& onItsWayLookup() {
    static std::function<bool(const std::string&, Texture::OnItsWay&)> lookup;
    return lookup;
}

// Whether a picture of W x H pixels may be decoded at the stage's scale: within the
// area of the tier's largest and the renderers' texture limit.
bool sizeFitsTier(int w, int h) {
    double scale = Stage::instance().contentScaleFactor();
    double most = std::min(kMostPictureUnits * scale * scale, double{kTextureSide} * kTextureSide);
    return w <= kTextureSide && h <= kTextureSide && double{1.0} * w * h <= most;
}

// Logs a missing asset once per name, so a per-frame lookup cannot flood the log.
void logMissingOnce(const char* what, const std::string& name) {
    logOnce(std::string("missing ") + what + name, "missing %s: %s", what, name.c_str());
}

int placeholderPixels() {
    return static_cast<int>(std::lround(kPlaceholderSize * Stage::instance().contentScaleFactor()));
}

// pictureDecodes, remembered per file as it is on disk: a picture is read whole
// once, however often a scene loads it again. OPAQUE says whether it hides what lies under it.
bool wholePicture(const std::string& path, std::string& why, bool& opaque) {
    std::error_code ec;
    auto stamp = std::filesystem::last_write_time(path, ec);
    std::string key = path + "@" +
                      std::to_string(static_cast<long long>(stamp.time_since_epoch().count())) +
                      "/" + std::to_string(std::filesystem::file_size(path, ec));
    struct Verdict {
        std::string why;  // "" for a whole picture
        bool opaque = false;
    };
    static std::map<std::string, Verdict> verdicts;
    auto [it, fresh] = verdicts.try_emplace(key);
    if (fresh && !pictureDecodes(path, why, &it->second.opaque))
        it->second.why = why.empty() ? "damaged" : why;
    why = it->second.why;
    opaque = why.empty() && it->second.opaque;
    return why.empty();
}

// A listed size in pixels when it is one (both sides positive and sane), else FALLBACK.
Size sensibleSize(double w, double h, Size fallback) {
    bool sane = std::isfinite(w) && std::isfinite(h) && w >= 1 && h >= 1 && w < 65536 && h < 65536;
    return sane ? Size{static_cast<float>(w), static_cast<float>(h)} : fallback;
}

// The current tier's list FILE (a dict of picture names), read once per folder and tier;
// empty when the tier has none.
const PlistValue& tierList(const std::string& file) {
    struct Read {
        std::string where;
        PlistValue list;
    };
    static std::map<std::string, Read> lists;
    Read& read = lists[file];
    std::string where = assetRoot() + "\n" + assetTier();
    if (where != read.where) {
        read.where = where;
        read.list = PlistValue();
        std::string text, error;
        std::string path = assetPath(file);
        if (!path.empty() && readFile(path, text) && !parsePlist(text, read.list, error))
            logOnce("malformed " + file, "%s is malformed: %s", file.c_str(), error.c_str());
    }
    return read.list;
}

// A number of ENTRY under KEY (0 when it has none).
double numberOf(const PlistValue& entry, const char* key) {
    const PlistValue* v = entry.find(key);
    return v ? v->number() : 0;
}

// The tier size listed for picture NAME in the current tier's sharp_pictures.plist
// (name to a dict of w and h), else FALLBACK.
Size listedTierSize(const std::string& name, Size fallback) {
    const PlistValue* entry = tierList("sharp_pictures.plist").find(name);
    const PlistValue* w = entry ? entry->find("w") : nullptr;
    const PlistValue* h = entry ? entry->find("h") : nullptr;
    return w && h ? sensibleSize(w->number(), h->number(), fallback) : fallback;
}

// The core of picture NAME, W x H pixels, as the current tier's backdrop_cores.plist lists
// it (name to a dict of x, y, w and h in pixels from the top-left), else the whole picture.
Rect listedCore(const std::string& name, int w, int h) {
    const PlistValue* entry = tierList("backdrop_cores.plist").find(name);
    Rect whole(0, 0, float(w), float(h));
    if (!entry || !entry->find("w") || !entry->find("h")) return whole;
    double x = numberOf(*entry, "x"), y = numberOf(*entry, "y");
    Size size = sensibleSize(numberOf(*entry, "w"), numberOf(*entry, "h"), {0, 0});
    bool inside = std::isfinite(x) && std::isfinite(y) && x >= 0 && y >= 0 && size.width > 0 &&
                  x + size.width <= w && y + size.height <= h;
    return inside ? Rect(float(x), float(y), size.width, size.height) : whole;
}

// The part of a picture (or of a sheet's frame) of SIZE pixels that holds all that shows:
// ENTRY's trimX, trimY, trimW and trimH (pixels from its top-left), as fractions of it.
// All of it when ENTRY lists none or what it lists does not lie inside.
Rect shownPartOf(const PlistValue* entry, Size size) {
    if (!entry || !entry->find("trimW")) return Rect(0, 0, 1, 1);
    double x = numberOf(*entry, "trimX"), y = numberOf(*entry, "trimY");
    double w = numberOf(*entry, "trimW"), h = numberOf(*entry, "trimH");
    bool inside = std::isfinite(x) && std::isfinite(y) && std::isfinite(w) && std::isfinite(h) &&
                  x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= size.width && y + h <= size.height;
    if (!inside) return Rect(0, 0, 1, 1);
    return Rect(static_cast<float>(x / size.width), static_cast<float>(y / size.height),
                static_cast<float>(w / size.width), static_cast<float>(h / size.height));
}

}  // namespace

void Texture::setDestroyHook(std::function<void(unsigned long)> hook) {
    destroyHook() = std::move(hook);
}

void Texture::setOnItsWayLookup(std::function<bool(const std::string&, OnItsWay&)> lookup) {
    onItsWayLookup() = std::move(lookup);
}

Texture::~Texture() {
    if (destroyHook()) destroyHook()(serial);
}

Texture* Texture::placeholder(const std::string& name) {
    static unsigned long counter = 0;
    Texture* t = eng::create<Texture>();
    t->fileName = name;
    t->serial = ++counter;
    t->width = t->height = placeholderPixels();
    t->layoutSize = {float(t->width), float(t->height)};
    t->core = Rect(0, 0, float(t->width), float(t->height));
    return t;
}

Texture* Texture::load(const std::string& name) {
    Texture* t = placeholder(name);
    std::string path = assetPath(name);
    std::string why;
    bool opaque = false;
    bool whole = !path.empty() && wholePicture(path, why, opaque);
    if (whole && !pictureSize(path, t->width, t->height)) {
        whole = false;
        why = "no usable size";
    } else if (whole && !sizeFitsTier(t->width, t->height)) {
        whole = false;
        why = "too large";
    }
    OnItsWay coming;
    if (path.empty() && onItsWayLookup() && onItsWayLookup()(name, coming)) {
        // Laid out now as it will show; the renderer draws it once it has arrived.
        path = coming.path;
        t->width = coming.width;
        t->height = coming.height;
        opaque = coming.opaque;
        whole = t->onItsWay = true;
    }
    if (path.empty()) {
        logMissingOnce("picture", name);
    } else if (!whole) {
        // Drawn as the placeholder, so a window and a headless run show the same.
        logOnce("bad picture " + path, "picture %s cannot be decoded (%s)", name.c_str(),
                why.c_str());
        t->width = t->height = placeholderPixels();
    } else {
        t->filePath = path;
        t->ok = true;
        t->solid = opaque;
        t->core = listedCore(name, t->width, t->height);
        t->part = shownPartOf(tierList("trimmed_pictures.plist").find(name),
                              {float(t->width), float(t->height)});
        t->layoutSize = listedTierSize(name, t->core.size);
    }
    return t;
}

Texture* TextureCache::get(const std::string& name) {
    auto it = textures.find(name);
    if (it != textures.end()) return it->second.get();
    Texture* t = Texture::load(name);
    textures[name] = t;
    return t;
}

void TextureCache::removeAll() { textures.clear(); }

bool SpriteFrame::init(Texture* texture, Rect r, const std::string& name, Size tierSize,
                       Rect shownPart) {
    tex = texture;
    rect = r;
    frameName = name;
    part = shownPart;
    layoutSize = sensibleSize(tierSize.width, tierSize.height, r.size);
    return texture != nullptr;
}

bool SpriteFrameCache::addSheet(const std::string& plistName) {
    std::string path = assetPath(plistName);
    PlistValue root;
    std::string error, text;
    if (path.empty() || !readFile(path, text)) {
        logMissingOnce("sprite sheet", plistName);
        return false;
    }
    // Scenes load their sheets again each time they enter; a bad sheet is told once.
    if (!parsePlist(text, root, error)) {
        logOnce("malformed sheet " + plistName, "sprite sheet %s is malformed: %s",
                plistName.c_str(), error.c_str());
        return false;
    }
    const PlistValue* texName = root.find("texture");
    const PlistValue* list = root.find("frames");
    if (!texName || texName->type != PlistValue::Type::String || !list ||
        list->type != PlistValue::Type::Dict) {
        logOnce("incomplete sheet " + plistName, "sprite sheet %s lacks its texture or frames",
                plistName.c_str());
        return false;
    }
    Texture* tex = Stage::instance().textures().get(texName->str);
    for (const auto& [name, f] : list->dict) {
        auto num = [&frame = f](const char* key) {
            const PlistValue* v = frame.find(key);
            return v ? static_cast<float>(v->number()) : 0.0f;
        };
        Rect r(num("x"), num("y"), num("w"), num("h"));
        bool finite = std::isfinite(r.origin.x) && std::isfinite(r.origin.y) &&
                      std::isfinite(r.size.width) && std::isfinite(r.size.height);
        bool sane =
            finite && r.origin.x >= 0 && r.origin.y >= 0 && r.size.width > 0 && r.size.height > 0;
        // A placeholder texture has no pixels to check against; a sane rectangle will do.
        bool inside = sane && (!tex->valid() ||
                               (r.maxX() <= tex->pixelWidth() && r.maxY() <= tex->pixelHeight()));
        if (!inside) {
            logOnce("bad frame " + plistName + " " + name,
                    "sprite sheet %s: frame %s lies outside its texture", plistName.c_str(),
                    name.c_str());
            // A stand-in under the frame's name, so using it shows the placeholder
            // without a second line.
            Texture* stand = Texture::placeholder(name);
            frames[name] = SpriteFrame::create(
                stand, Rect(0, 0, float(stand->pixelWidth()), float(stand->pixelHeight())), name);
            continue;
        }
        frames[name] = SpriteFrame::create(tex, r, name, {num("tierW"), num("tierH")},
                                           shownPartOf(&f, r.size));
    }
    return true;
}

SpriteFrame* SpriteFrameCache::get(const std::string& frameName) {
    auto it = frames.find(frameName);
    if (it != frames.end()) return it->second.get();
    logMissingOnce("sprite frame", frameName);
    return nullptr;
}

void SpriteFrameCache::removeUnused() {
    std::erase_if(frames, [](const auto& kv) { return kv.second->referenceCount() == 1; });
}

void SpriteFrameCache::removeAll() { frames.clear(); }

}  // namespace eng
