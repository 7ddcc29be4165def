#pragma once
// Every piece of music and every sound effect of the game, named for what it is,
// so that screens never name a sound file. Missing files are the audio player's
// concern: they play nothing and the game goes on.
#include <string>

// The music of a screen; one plays at a time, looping.
enum class Music {
    Menu,      // the menus and the how-to-play, about and no-save screens
    Cafe,      // a cafe level
    Minigame,  // a minigame level
};

// A short effect; any number overlap and each plays to its end.
enum class Sfx {
    MenuButton,     // a screen's button is tapped
    Swoosh,         // a cup is put down, or a drag of the order begins
    Coffee,         // one or two shots of coffee are added
    MilkOrTea,      // milk, green tea or red tea is added
    Syrup,          // chocolate, strawberry or caramel syrup is added
    Cream,          // cream is added
    Cake,           // a cupcake, lemon bar or donut is added
    Bin,            // the order on the tray is thrown away
    Order,          // a customer orders
    ThanksMale,     // a served customer's voice: "thanks"
    WooHoo,         // a served customer's voice: "woo hoo"
    Yum,            // a served customer's voice: "yum"
    ThankYou,       // a served customer's voice: "thank you"
    CoolMale,       // a served customer's voice: "cool"
    LevelUp,        // a level is complete
    GameOver,       // the game is over
    GirlMoves,      // the minigame girl changes belt
    CupcakeCaught,  // a cupcake lands in the basket
    CupcakeSplat,   // a cupcake falls off a belt
    WrongServe,     // a customer refuses the tray: "no"
    Refused,        // a station's tap that the tray cannot take
    WalkOff,  // a customer gives up waiting and walks off (keep last: it closes the file table)
};

class SoundManager {
public:
    // The one manager, made on first use and never destroyed.
    static SoundManager* sharedSoundManager();

    // Starts MUSIC, looping, in place of what plays, and records its file as musicFile.
    void play(Music music);
    // Plays EFFECT once, over the music and any other effect.
    void play(Sfx effect);
    // Stops the music and drops its decoded data; musicFile is kept.
    void stopMusic();

    // File of the music started last; empty until music is first asked for.
    const std::string& musicFile() const { return currentMusicFile; }
    // While set, stopMusic does nothing and the next ask for music (which clears it)
    // leaves the music that plays going when it names the same file: a screen built
    // again in a new frame keeps its music, neither stopped nor restarted.
    void keepMusicGoing(bool keep) { keepMusic = keep; }

private:
    SoundManager() = default;

    std::string currentMusicFile;
    bool keepMusic = false;
    static SoundManager* m_sharedManager;
};

// The click of a screen's button: the one manager playing Sfx::MenuButton.
void click();
