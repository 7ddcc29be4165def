#include "platform/web/WebSaves.h"

#include <emscripten.h>

namespace web {
namespace {

// The page's state of the saves folder, kept on the module object; the store
// itself is saves-store.js. Only the page that holds the saves' lock (the first
// tab of the address) writes them to IndexedDB: two tabs storing their own copies
// in turn would each undo the other. Nothing is stored over records that could not
// be read, nor where the browser keeps nothing.
EM_JS(void, jsMountSaves, (const char* folder), {
    var path = UTF8ToString(folder);
    var saves = Module['brewhavenSaves'] = {
        ready : false,
        syncing : false,
        again : false,
        stored : 0,
        owner : true,
        timer : 0,
        store : null,
        keeps : false,
        failing : false,
        // A stored record could not be read and was kept aside: the game starts anew.
        setAside : false
    };
    try {
        FS.mkdir(path);
        saves.store = brewhavenSavesStore(path, indexedDB, FS);
    } catch (e) {
        err('saves: cannot keep ' + path + ' (' + e + '); saves last as long as the page');
        saves.ready = true;
        return;
    }
    var waiting = 2;
    var oneDone = function() {
        if (--waiting == 0) saves.ready = true;
    };
    saves.store.load(function(e, aside) {
        aside.forEach(function(moved) {
            err('saves: the stored record ' + moved[0] + ' is no file the game can read; kept it ' +
                'as ' + moved[1] + ' and started without it');
            saves.setAside = true;
        });
        if (e) err('saves: the browser keeps no saves (' + e + '); they last as long as the page');
        saves.keeps = !e;
        oneDone();
    });
    if (!navigator.locks) {
        oneDone();
    } else {
        navigator.locks.request(
            'brewhaven' + path, {ifAvailable : true}, function(lock) {
                if (!lock) {
                    saves.owner = false;
                    out('saves: the saved game is open in another tab; this tab keeps its changes ' +
                        'until it closes');
                    oneDone();
                    return null;
                }
                oneDone();
                // Held for as long as the page lives.
                return new Promise(function(){});
            });
    }
    // A page being left, frozen or hidden may never run again: what the game holds
    // is stored now.
    var settleNow = function() {
        if (Module['_brewhaven_settle_saves']) Module['_brewhaven_settle_saves']();
    };
    window.addEventListener('pagehide', settleNow);
    document.addEventListener('freeze', settleNow);
    document.addEventListener(
        'visibilitychange', function() {
            if (document.visibilityState == 'hidden') settleNow();
        });
});

EM_JS(int, jsSavesReady, (), {
    var saves = Module['brewhavenSaves'];
    return saves && saves.ready ? 1 : 0;
});

// A failed store says so once (the next one that works says that too), and the next
// write tries again.
EM_JS(void, jsStoreSaves, (), {
    var saves = Module['brewhavenSaves'];
    if (!saves || !saves.ready || !saves.owner || !saves.keeps) return;
    if (saves.syncing) {
        saves.again = true;
        return;
    }
    saves.syncing = true;
    var done = function(e) {
        if (e) {
            if (!saves.failing)
                err('saves: cannot store the saved game in the browser (' + e + '); progress ' +
                    'is not kept until a later save works');
            saves.failing = true;
        } else {
            if (saves.failing) out('saves: the saved game is stored in the browser again');
            saves.failing = false;
            saves.stored++;
        }
        if (saves.again) {
            saves.again = false;
            saves.store.store(done);
        } else {
            saves.syncing = false;
        }
    };
    saves.store.store(done);
});

// Whether what the page stores is kept: the browser keeps saves, this tab holds
// them, and the last store worked.
EM_JS(int, jsSavesKept, (), {
    var saves = Module['brewhavenSaves'];
    return saves && saves.keeps && saves.owner && !saves.failing ? 1 : 0;
});

// Whether another tab holds the saves.
EM_JS(int, jsSavesElsewhere, (), {
    var saves = Module['brewhavenSaves'];
    return saves && !saves.owner ? 1 : 0;
});

// Whether a stored record was set aside as unreadable when the saves were read.
EM_JS(int, jsSavesSetAside, (), {
    var saves = Module['brewhavenSaves'];
    return saves && saves.setAside ? 1 : 0;
});

// A write is stored once the game has written nothing for kSettleMs: the writes
// of one frame of the game go together, and reach IndexedDB right after it.
EM_JS(void, jsSettleSoon, (int settleMs), {
    var saves = Module['brewhavenSaves'];
    if (!saves || saves.timer) return;
    saves.timer = setTimeout(
        function() {
            saves.timer = 0;
            Module['_brewhaven_settle_saves']();
        },
        settleMs);
});

EM_JS(int, jsSavesStored, (), {
    var saves = Module['brewhavenSaves'];
    return saves ? saves.stored : 0;
});

// Quiet time after a settings write before it is stored, in milliseconds: none
// beyond the end of the frame that wrote, since a player may quit the browser at
// any moment and the store takes only milliseconds.
constexpr int kSettleMs = 0;

// The page's one settings store, which the page's timers and events settle.
WebSettingsStore* current = nullptr;

}  // namespace

void mountSaves() { jsMountSaves(kSavesFolder); }

bool savesReady() { return jsSavesReady() != 0; }

void storeSaves() { jsStoreSaves(); }

int savesStored() { return jsSavesStored(); }

WebSettingsStore::WebSettingsStore()
    : store(platform::SqliteSettingsStore::open(platform::settingsDbPath(kSavesFolder),
                                                platform::SqliteSettingsStore::Check::Later)) {
    current = this;
}

WebSettingsStore::~WebSettingsStore() {
    if (current == this) current = nullptr;
}

void WebSettingsStore::setInt(const std::string& key, int value) {
    store->setInt(key, value);
    jsSettleSoon(kSettleMs);
}

void WebSettingsStore::setFloat(const std::string& key, float value) {
    store->setFloat(key, value);
    jsSettleSoon(kSettleMs);
}

void WebSettingsStore::setBool(const std::string& key, bool value) {
    store->setBool(key, value);
    jsSettleSoon(kSettleMs);
}

bool WebSettingsStore::keepsWrites() const { return store->keepsWrites() && jsSavesKept() != 0; }

bool WebSettingsStore::keptElsewhere() const { return jsSavesElsewhere() != 0; }

bool WebSettingsStore::setAsideDamaged() const {
    return store->setAsideDamaged() || jsSavesSetAside() != 0;
}

bool WebSettingsStore::flush() {
    bool ok = store->flush();
    if (ok) storeSaves();
    return ok;
}

bool WebSettingsStore::flushMerging(const std::vector<std::string>& keys, const IntMerge& merge) {
    bool ok = store->flushMerging(keys, merge);
    if (ok) storeSaves();
    return ok;
}

}  // namespace web

extern "C" {

// Flushes the page's settings and stores them (the page's timers and its
// pagehide, freeze and hidden events call it); nothing before the store exists.
EMSCRIPTEN_KEEPALIVE void brewhaven_settle_saves() {
    if (web::current) web::current->flush();
}
}
