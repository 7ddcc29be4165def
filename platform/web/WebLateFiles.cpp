/*
 * Keeps two sets of full paths, pictures and sounds, that shrink as files turn up in the program's
 * file system. The queries go through refresh(), which first has read() follow a tier change, then
 * drops what has arrived. The texture lookup answers from the parsed list instead, which keeps its
 * entries after arrival. sceneWaits() walks the running scene with a renderer that draws nothing.
 */
#include "platform/web/WebLateFiles.h"

#include <emscripten.h>

#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Stage.h"

namespace web {
namespace {

// The list's name in the tier folder.
constexpr const char* kListName = "late_files.plist";

// With the error_code overload, a path that cannot be checked counts as not arrived instead of
// throwing.
bool arrived(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// How many later packs the page has handed to the program's files so far: their
// files can only have arrived when this has moved.
EM_JS(int, jsPacksHandedOver, (), { return Module.brewhavenPacksIn | 0; });

// Goes through a scene as the renderer would and notes a picture still on its
// way (one of WAITING, the full paths).
class LateCheck final : public eng::Renderer {
public:
    explicit LateCheck(const std::set<std::string>& waiting) : waiting(waiting) {}
    void beginFrame(const eng::View&) override {}
    void drawQuad(const eng::QuadCommand& quad) override {
        // The path must also still be in the set, so once refresh() drops a file its texture no
        // longer holds the scene.
        if (quad.texture && quad.texture->late() && waiting.count(quad.texture->path()))
            waits = true;
    }
    void drawText(const eng::TextCommand&) override {}
    void endFrame() override {}
    bool waits = false;

private:
    const std::set<std::string>& waiting;
};

}  // namespace

void LateFiles::read() {
    const std::string& now = eng::assetTier();
    if (now == tier) return;
    // Set before the file is looked for, so a missing or unreadable list is not tried again until
    // the tier changes.
    tier = now;
    // The page's count reads as 0 while unset, so -1 makes the next refresh() look even before a
    // pack has come.
    packsSeen = -1;
    pictures.clear();
    sounds.clear();
    list = eng::PlistValue();
    std::string path = eng::assetRoot() + "/" + tier + "/" + kListName, error;
    if (!arrived(path)) return;
    if (!eng::loadPlistFile(path, list, error)) {
        eng::log("page: %s is unreadable (%s); every picture is taken as there", path.c_str(),
                 error.c_str());
        return;
    }
    // Keys include the tier folder: under "/assets", "hd/a.png" with a "w" goes into pictures as
    // "/assets/hd/a.png".
    for (const auto& [name, what] : list.dict)
        (what.find("w") ? pictures : sounds).insert(eng::assetRoot() + "/" + name);
}

void LateFiles::install() {
    // The lookup captures this object's address, so the object must outlive its use.
    eng::Texture::setOnItsWayLookup([this](const std::string& name, eng::Texture::OnItsWay& out) {
        read();
        return picture(name, out);
    });
}

bool LateFiles::picture(const std::string& name, eng::Texture::OnItsWay& out) const {
    const eng::PlistValue* entry = list.find(tier + "/" + name);
    const eng::PlistValue* w = entry ? entry->find("w") : nullptr;
    const eng::PlistValue* h = entry ? entry->find("h") : nullptr;
    if (!w || !h) return false;
    const eng::PlistValue* opaque = entry->find("opaque");
    out.path = eng::assetRoot() + "/" + tier + "/" + name;
    out.width = static_cast<int>(w->number());
    out.height = static_cast<int>(h->number());
    out.opaque = opaque && opaque->boolean;
    return out.width > 0 && out.height > 0;
}

void LateFiles::refresh() {
    read();
    int handedOver = jsPacksHandedOver();
    if (handedOver == packsSeen) return;
    packsSeen = handedOver;
    for (std::set<std::string>* waiting : {&pictures, &sounds})
        for (auto it = waiting->begin(); it != waiting->end();)
            it = arrived(*it) ? waiting->erase(it) : ++it;
}

bool LateFiles::soundsOnTheirWay() {
    refresh();
    return !sounds.empty();
}

int LateFiles::onTheirWay() {
    refresh();
    return static_cast<int>(pictures.size() + sounds.size());
}

bool LateFiles::sceneWaits() {
    refresh();
    // Spares the scene walk on each call once the pictures are in.
    if (pictures.empty()) return false;
    eng::Scene* scene = eng::Stage::instance().runningScene();
    if (!scene) return false;
    LateCheck check(pictures);
    scene->visit(check, eng::Affine{});
    return check.waits;
}

}  // namespace web
