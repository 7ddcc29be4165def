/*
 * Turns catalogue entries into tappable icons on the slider and opens the tapped one's link in the
 * browser. The icon sheet is loaded before the chalkboard frame starts, so the frame names in the
 * catalogue can be found when the icons are built. An entry carries no link itself, only its
 * catalogue index as its tag, which openUrl uses to look the link up again.
 */
#include "moregames/MoreGamesScreen.h"

#include <string>

#include "app/Navigation.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/WebAddress.h"
#include "moregames/MoreGamesManager.h"
#include "moregames/MoreGamesNode.h"
#include "moregames/MoreGamesSlider.h"
#include "ui/ChalkboardFrame.h"
#include "ui/Layout.h"

namespace {

constexpr const char* kIconSheet = "MoreGames_icons.plist";
constexpr const char* kStore = "GooglePlay";
// No member points to the slider, so createMenu finds it among the children by this tag.
constexpr int kSliderTag = 1;
constexpr int kHeadingZ = 5;
constexpr int kSliderZ = 15;
// In front of the slider, which claims every other touch on the screen.
constexpr int kBackZ = 16;
constexpr float kHeadingSize = 22.0f;
constexpr float kTitleSize = 9.0f;
// Titles wrap in a box this many icon widths wide.
constexpr float kTitleBoxWidth = 1.6f;
// Icons shrink a little on all but a few tall screens.
constexpr float kIconShrink = 0.9f;
constexpr float kIconFullSizeAt = 681.0f;
constexpr float kIconFullSizeFrom = 690.0f;
// Longer links are refused: no store page needs more, and the log stays readable.
constexpr size_t kMaxLinkLength = 2048;
constexpr size_t kLoggedLinkLength = 80;

// The length is tested first, so an overlong link is refused before its scheme is looked at.
bool isOpenableLink(const std::string& link) {
    return link.size() <= kMaxLinkLength && !eng::webAddressScheme(link).empty();
}

}  // namespace

MoreGamesScreen* MoreGamesScreen::createScene() { return eng::create<MoreGamesScreen>(); }

MoreGamesScreen::MoreGamesScreen()
    : ChalkboardScreen({.back = nav::toMainMenu, .backAt = eng::Vec2{240, 70}, .backZ = kBackZ}) {}

bool MoreGamesScreen::init() {
    eng::Stage::instance().spriteFrames().addSheet(kIconSheet);
    return ChalkboardScreen::init();
}

void MoreGamesScreen::fillBoard(eng::Sprite* board) {
    eng::Label* heading = chalkboardMessage("More Games", kHeadingSize, board);
    heading->setPosition(240, 250);
    addChild(heading, kHeadingZ);

    MoreGamesSlider* slider = MoreGamesSlider::createSlider();
    slider->setPosition(orgX(), orgY());
    addChild(slider, kSliderZ, kSliderTag);
    // The order matters: createMenu can only find a slider that is already a child, and
    // arrangeSlider lays out only the entries added before it runs.
    initializeMenu();
    slider->arrangeSlider();
}

void MoreGamesScreen::initializeMenu() {
    MoreGamesManager::loadCatalogue(kStore);
    const std::vector<MoreGamesEntry>& games = MoreGamesManager::entries();
    for (size_t k = 0; k < games.size(); ++k)
        createMenu(games[k].icon.c_str(), games[k].title.c_str(), static_cast<int>(k));
}

void MoreGamesScreen::createMenu(const char* icon, const char* title, int index) {
    eng::Sprite* iconSprite = eng::Sprite::createWithFrameName(icon);
    // The wrap width is taken before any shrinking below: an icon 50 units wide gives its title a
    // box of 80, even when the icon is then drawn at 45.
    eng::Label* titleLabel = eng::Label::create(
        title, kChalkboardFont, kTitleSize, kTitleBoxWidth * iconSprite->boundingBox().size.width);
    titleLabel->setColor({255, 255, 255});
    float h = visH();
    // Heights of 680 or 685 shrink the icon, while exactly 681, or 690 and above, keep it at full
    // size. The scale must be set before createNode, which measures the icon as drawn for the
    // entry's size and tap rectangle.
    if (h < kIconFullSizeAt || (h > kIconFullSizeAt && h < kIconFullSizeFrom))
        iconSprite->setScale(kIconShrink);

    MoreGamesNode* entry = MoreGamesNode::createNode(iconSprite, titleLabel, this,
                                                     [this](eng::Ref* s) { openUrl(s); });
    entry->setTag(index);
    if (auto* slider = dynamic_cast<MoreGamesSlider*>(getChildByTag(kSliderTag)))
        slider->addItemsToSlider(entry);
}

void MoreGamesScreen::openUrl(eng::Ref* sender) {
    // The cast holds because the slider passes the tapped entry itself as the sender.
    int k = static_cast<eng::Node*>(sender)->tag();
    const std::vector<MoreGamesEntry>& games = MoreGamesManager::entries();
    // The negative test comes first, since a negative tag turned into size_t would become a huge
    // number.
    if (k < 0 || static_cast<size_t>(k) >= games.size()) return;
    const std::string& link = games[k].url;
    if (!isOpenableLink(link)) {
        // Cut to 80 characters before it is made printable, so an overlong link costs little; the
        // log line ends in "..." when something was cut.
        std::string shown = eng::printableForLog(link.substr(0, kLoggedLinkLength));
        eng::log(
            "MoreGames: link %d is not opened (it must be an absolute http or https address "
            "of at most %zu characters, without spaces or control characters): %s%s",
            k, kMaxLinkLength, shown.c_str(), link.size() > kLoggedLinkLength ? "..." : "");
        return;
    }
    eng::log("OPEN URL : %s", link.c_str());
    eng::browser().open(link);
}
