#pragma once
// The files a page's later packs bring once the game has started: the first
// pack names them in "late_files.plist" in its tier folder (a dict from each
// file's path under the asset folder to a dict: "w", "h" and "opaque" for a
// picture, nothing for a sound). A picture on its way is laid out at its size
// at once; a screen that draws it waits until it is there.
#include <set>
#include <string>

#include "engine/Plist.h"
#include "engine/Texture.h"

namespace web {

class LateFiles {
public:
    // Installs the texture lookup for the pictures on the list, which is read for
    // the tier the game loads (again when the tier changes); without a list
    // nothing is on its way.
    void install();
    // True while a sound of the list has not arrived.
    bool soundsOnTheirWay();
    // True while the running scene draws a picture that has not arrived.
    bool sceneWaits();
    // Files of the list that have not arrived yet.
    int onTheirWay();

private:
    // Reads the list of the current tier unless it was read for it already.
    void read();
    // NAME's picture on its way, for eng::Texture's lookup.
    bool picture(const std::string& name, eng::Texture::OnItsWay& out) const;
    // Drops the files that have arrived from the lists, looking only once a pack
    // has come since the last look: a look asks the file system for every file.
    void refresh();

    std::string tier;                        // the tier the list was read for
    std::set<std::string> pictures, sounds;  // full paths still on their way
    int packsSeen = -1;                      // the packs handed over at the last look
    eng::PlistValue list;
};

}  // namespace web
