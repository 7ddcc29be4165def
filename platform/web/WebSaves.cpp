#include "platform/web/WebSaves.h"

#include <emscripten.h>

namespace web {
namespace {

// The page's state of the saves folder, kept on the module object.
EM_JS(void, jsMountSaves, (const char* folder), {
    var saves =
        Module['brewhavenSaves'] = {ready : false, syncing : false, again : false, stored : 0};
    var path = UTF8ToString(folder);
    try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        err('saves: cannot mount ' + path + ' (' + e + '); saves last as long as the page');
        saves.ready = true;
        return;
    }
    FS.syncfs(
        true, function(e) {
            if (e)
                err('saves: the browser keeps no saves (' + e + '); they last as long as the page');
            saves.ready = true;
        });
});

EM_JS(int, jsSavesReady, (), {
    var saves = Module['brewhavenSaves'];
    return saves && saves.ready ? 1 : 0;
});

EM_JS(void, jsStoreSaves, (), {
    var saves = Module['brewhavenSaves'];
    if (!saves || !saves.ready) return;
    if (saves.syncing) {
        saves.again = true;
        return;
    }
    saves.syncing = true;
    var done = function(e) {
        if (e)
            err('saves: cannot store the saved game in the browser (' + e + ')');
        else
            saves.stored++;
        if (saves.again) {
            saves.again = false;
            FS.syncfs(false, done);
        } else {
            saves.syncing = false;
        }
    };
    FS.syncfs(false, done);
});

EM_JS(int, jsSavesStored, (), {
    var saves = Module['brewhavenSaves'];
    return saves ? saves.stored : 0;
});

}  // namespace

void mountSaves() { jsMountSaves(kSavesFolder); }

bool savesReady() { return jsSavesReady() != 0; }

void storeSaves() { jsStoreSaves(); }

int savesStored() { return jsSavesStored(); }

WebSettingsStore::WebSettingsStore()
    : store(platform::SqliteSettingsStore::open(platform::settingsDbPath(kSavesFolder))) {}

bool WebSettingsStore::flush() {
    bool ok = store->flush();
    if (ok) storeSaves();
    return ok;
}

}  // namespace web
