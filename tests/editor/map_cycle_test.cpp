/*
 * Checks how map cycle entries are appended to the list box and how the map and game type lists
 * grow from chosen files. An entry is built from the texts of the two combo boxes when the add
 * button is clicked, and it lands in txtMapdebug and in the form's mapdebug string, which have to
 * agree at all times. The file tests queue an answer in dialogs, click the button and then look at
 * both the list and the recorded request.
 */
#include "support/base_name_cases.h"
#include "support/window_test.h"

#include "platform/controls.h"
#include "ui_form1.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

#include <iterator>
#include <vector>

using namespace serevane;
using editor::form1;
using platform::SetText;
using platform::Text;

namespace {

class MapCycleTest : public MainWindowOpenTest {
  protected:
    // Goes through the visible boxes and the real button, so the entry is made from the text
    // shown, whether or not it is a list item.
    void Add(const std::string& map, const std::string& mode) {
        SetText(ui()->cmboMap, map);
        SetText(ui()->cmboMode, mode);
        ui()->cmdMapadd->click();
    }

    // The list as the box, the mirror and the generator see it.
    std::string List() {
        // A mismatch is reported without ending the test, so each comparison with List() checks
        // the box as well as the string.
        EXPECT_EQ(main().mapdebug, Text(ui()->txtMapdebug));
        return main().mapdebug;
    }
};

// Each entry brings its line end in front of it, not behind: the first one on an empty list
// therefore leaves a blank first line.
TEST_F(MapCycleTest, TwoAppendsStartWithAnEmptyLineAndEndWithoutALineEnd) {
    ui()->cmdMapadd->click(); // the design texts: bloodgulch, slayer
    ui()->cmdMapadd->click();
    EXPECT_EQ(List(), "\r\nsv_mapcycle_add bloodgulch \"slayer\""
                      "\r\nsv_mapcycle_add bloodgulch \"slayer\"");
    // The box itself holds bare line feeds; the CR LF pairs appear only in the text read through
    // platform::Text() and in the mirror.
    EXPECT_EQ(ui()->txtMapdebug->toPlainText(),
              "\nsv_mapcycle_add bloodgulch \"slayer\"\nsv_mapcycle_add bloodgulch \"slayer\"");
}

TEST_F(MapCycleTest, ThreeDisplayNamesStandForOtherMapFiles) {
    // Three names are translated, then three pass unchanged: the match is exact, so another case
    // or a trailing space prevents it, and a name that is already the file's stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"battle creek", "beavercreek"},  {"chiron TL34", "putput"},  {"derelict", "carousel"},
        {"Battle creek", "Battle creek"}, {"derelict ", "derelict "}, {"carousel", "carousel"}};
    for (const auto& [shown, file] : cases) {
        // Emptied for each case, so the comparison sees one entry only.
        SetText(ui()->txtMapdebug, "");
        Add(shown, "ctf");
        EXPECT_EQ(List(), std::string("\r\nsv_mapcycle_add ") + file + " \"ctf\"") << shown;
    }
}

TEST_F(MapCycleTest, PickedListItemsGoInAsTheyStand) {
    Pick(ui()->cmboMap, "battle creek");
    // The list item ends in a space, which has to survive inside the quotes.
    Pick(ui()->cmboMode, "team_king ");
    ui()->cmdMapadd->click();
    EXPECT_EQ(List(), "\r\nsv_mapcycle_add beavercreek \"team_king \"");
}

TEST_F(MapCycleTest, EmptyMapAndGameTypeAreAccepted) {
    Add("", "");
    // Two spaces in a row: one follows the command, the other precedes the quotes, with the empty
    // map name between them.
    EXPECT_EQ(List(), "\r\nsv_mapcycle_add  \"\"");
}

TEST_F(MapCycleTest, HandEditsSurviveAndTheEntryFollowsTheirLastCharacter) {
    QTest::keyClicks(ui()->txtMapdebug, "my own line");
    EXPECT_EQ(main().mapdebug, "my own line");
    Add("wizard", "race");
    EXPECT_EQ(List(), "my own line\r\nsv_mapcycle_add wizard \"race\"");

    SetText(ui()->txtMapdebug, "");
    QTest::keyClicks(ui()->txtMapdebug, "first");
    // Return already ends the line with CR LF, and the entry still adds its own in front, hence
    // the blank line in the result.
    QTest::keyClick(ui()->txtMapdebug, Qt::Key_Return);
    EXPECT_EQ(main().mapdebug, "first\r\n");
    Add("wizard", "race");
    EXPECT_EQ(List(), "first\r\n\r\nsv_mapcycle_add wizard \"race\"");
}

TEST_F(MapCycleTest, ListSetByCodeIsMirroredAndAppendedTo) {
    // Not typed by keys: the mirror has to follow a change made by code too, or the next append
    // would start from a stale list.
    SetText(ui()->txtMapdebug, "\r\nsv_mapcycle_add icefields \"ctf\"");
    EXPECT_EQ(main().mapdebug, "\r\nsv_mapcycle_add icefields \"ctf\"");
    Add("longest", "slayer");
    EXPECT_EQ(List(),
              "\r\nsv_mapcycle_add icefields \"ctf\"\r\nsv_mapcycle_add longest \"slayer\"");
}

class ListFromFileTest : public MapCycleTest {};

TEST_F(ListFromFileTest, MapButtonAddsTheFileBaseNameAtTheEndOfTheMapList) {
    // Both tables run through the same checks: paths whose name is cut and names that are kept
    // whole.
    std::vector<BaseNameCase> cases(std::begin(kBaseNameCuts), std::end(kBaseNameCuts));
    cases.insert(cases.end(), std::begin(kBaseNameKeptWhole), std::end(kBaseNameKeptWhole));
    QComboBox* map = ui()->cmboMap;
    for (const auto& [path, name] : cases) {
        // A text that is no result of any case; it shows that adding to the list leaves the
        // operator's current choice alone.
        SetText(map, "shown");
        const int before = map->count();
        dialogs.Answer(QString::fromUtf8(path));
        QTest::mouseClick(ui()->btnMap, Qt::LeftButton);
        ASSERT_EQ(map->count(), before + 1) << path;
        // The count before the click is the index of the new last item.
        EXPECT_EQ(map->itemText(before).toStdString(), name) << path;
        EXPECT_EQ(Text(map), "shown") << path;
    }
    ASSERT_FALSE(dialogs.requests.empty());
    const platform::FileDialogRequest& asked = dialogs.requests.back();
    EXPECT_EQ(asked.kind, platform::FileDialogRequest::Open);
    EXPECT_EQ(asked.title, "Load Map");
    EXPECT_EQ(asked.filter, "Map Files (*.map)|*.map|All Files (*.*)|*.*");
    // Empty although files were chosen in the rounds before: the dialog does not propose the last
    // one.
    EXPECT_EQ(asked.fileName, "");
}

TEST_F(ListFromFileTest, GameTypeButtonAddsToTheGameTypeList) {
    QComboBox* mode = ui()->cmboMode;
    const int before = mode->count();
    const int maps = ui()->cmboMap->count();
    // Two answers for two clicks, used in order. The same file twice gives two items, so
    // duplicates are not merged.
    dialogs.Answer(QStringLiteral("C:\\types\\my_ctf.gametype"));
    dialogs.Answer(QStringLiteral("C:\\types\\my_ctf.gametype"));
    ui()->btnGametype->click();
    ui()->btnGametype->click();
    ASSERT_EQ(mode->count(), before + 2);
    EXPECT_EQ(mode->itemText(before), "my_ctf");
    EXPECT_EQ(mode->itemText(before + 1), "my_ctf");
    EXPECT_EQ(ui()->cmboMap->count(), maps);
    EXPECT_EQ(Text(mode), "slayer");
    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.requests[0].title, "Load Custom gametype");
    EXPECT_EQ(dialogs.requests[0].filter, "All Files (*.*)|*.*");
    EXPECT_EQ(dialogs.requests[1].fileName, "");
}

TEST_F(ListFromFileTest, CancelAddsNothingAndLeavesTheFileNameEmpty) {
    const int maps = ui()->cmboMap->count();
    const int modes = ui()->cmboMode->count();
    // A successful choice comes first, so a file name left over from it would show after the
    // cancels.
    dialogs.Answer(QStringLiteral("C:\\maps\\first.map"));
    ui()->btnMap->click();
    dialogs.Cancel();
    ui()->btnMap->click();
    dialogs.Cancel();
    ui()->btnGametype->click();
    EXPECT_EQ(ui()->cmboMap->count(), maps + 1);
    EXPECT_EQ(ui()->cmboMode->count(), modes);
    EXPECT_TRUE(main().diag.FileName.isEmpty());
    EXPECT_EQ(dialogs.requests[1].fileName, "");
}

} // namespace
