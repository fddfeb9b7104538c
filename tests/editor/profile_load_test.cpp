#include "support/profile_fixture.h"

#include "editor/motd_editor.h"
#include "ui_frmMOTD.h"

using namespace serevane;
using editor::form1;

namespace {

const char* const kTeamKill[] = {"txtbanpoint",  "txtcool",     "cmbotkban",    "cmbocool",
                                 "txtgrace",     "txtpenalty1", "cmbopenalty1", "txtpenalty2",
                                 "cmbopenalty2", "txtpenalty3", "cmbopenalty3", "txtpenalty4",
                                 "cmbopenalty4"};

class ProfileLoadTest : public ProfileTest {
  protected:
    // Writes a profile with these lines and loads it into the open main window.
    void LoadLines(form1& main, const QByteArray& lines) {
        const QString path = ProgramFile("load.ini");
        WriteBytes(path, lines);
        Load(main, path);
    }

    static std::string MapList(int entries) {
        std::string list;
        for (int i = 0; i < entries; ++i)
            list += "\r\nsv_mapcycle_add map" + std::to_string(i) + " \"ctf\"";
        return list;
    }
};

void pick(QComboBox* combo, const QString& item) {
    const int index = combo->findText(item);
    ASSERT_GE(index, 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace

TEST_F(ProfileLoadTest, SaveThenLoadAfterARestartBringsBackEverySettingAndTheMapList) {
    form1& main = OpenMain();
    Ui::form1* ui = main.ui();
    const std::string longName = "Ünïcode server " + std::string(239, 'n'); // 254 characters
    platform::SetText(ui->txtSname, longName);
    platform::SetText(ui->txtCycle, "22");
    platform::SetText(ui->cmboMaxp, "12");
    platform::SetText(ui->txtPass, "join pass");
    platform::SetText(ui->txtRcon, "remote = secret");
    platform::SetValue(ui->optTrueGame, true);
    platform::SetValue(ui->chkrcon, 1);
    platform::SetValue(ui->chkpass, 1);
    platform::SetValue(ui->chkmotd, 1);
    platform::SetValue(ui->chktkban, 1);
    const std::pair<QLineEdit*, const char*> texts[] = {
        {ui->txtbanpoint, "7"}, {ui->txtgrace, "9"},     {ui->txtcool, "2"},
        {ui->txtpenalty1, "1"}, {ui->txtpenalty2, "12"}, {ui->txtpenalty3, "30"},
        {ui->txtpenalty4, "4"}};
    for (auto [box, text] : texts)
        platform::SetText(box, text);
    const std::pair<QComboBox*, const char*> combos[] = {
        {ui->cmbotkban, "3"},    {ui->cmbocool, "h"},     {ui->cmbopenalty1, "s"},
        {ui->cmbopenalty2, "d"}, {ui->cmbopenalty3, "h"}, {ui->cmbopenalty4, "s"}};
    for (auto [box, text] : combos)
        platform::SetText(box, text);
    const std::string list = MapList(12); // far beyond the read limit
    platform::SetText(ui->txtMapdebug, list);
    const auto before = Controls(main);

    const QString path = ProgramFile("round trip.ini");
    Save(main, path);
    EXPECT_TRUE(messages.Take().isEmpty());
    EXPECT_FALSE(ReadBytes(path).contains("join pass"));

    form1& again = Restart();
    Load(again, path);
    EXPECT_EQ(Controls(again), before);
    EXPECT_EQ(again.mapdebug, list);
    EXPECT_EQ(again.loadini, path.toStdString());
    for (const char* name : kTeamKill)
        EXPECT_TRUE(again.Control<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(messages.Take().isEmpty());

    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.requests[1].kind, platform::FileDialogRequest::Open);
    EXPECT_EQ(dialogs.requests[1].title, "");
    EXPECT_EQ(dialogs.requests[1].filter, "Ini Files(*.ini)|*.ini|All Files (*.*)|*.*");
}

TEST_F(ProfileLoadTest, LoadedValuesGoThroughTheGuards) {
    struct Case {
        const char* line;
        const char* box;
        const char* message;
        const char* result;
    } const cases[] = {
        {"Max Players=55", "txtCycle", "Error: Mapcycle Timeout value too large", "40"},
        {"Max Players=abc", "txtCycle", "Error: Mapcycle Timeout value too large", "40"},
        {"Mp Timeout=24", "cmboMaxp", "Error: Player value too large", "16"},
        {"Mp Timeout=0", "cmboMaxp", "Error: Player value too small", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        form1& main = Restart();
        LoadLines(main, QByteArray("[General]\r\n") + c.line + "\r\nServer Name=after\r\n");
        EXPECT_EQ(messages.Take(), QStringList{c.message});
        QWidget* box = main.Control<QWidget>(c.box);
        const std::string shown = qobject_cast<QLineEdit*>(box)
                                      ? platform::Text(static_cast<QLineEdit*>(box))
                                      : platform::Text(static_cast<QComboBox*>(box));
        EXPECT_EQ(shown, c.result);
        EXPECT_EQ(platform::Text(main.ui()->txtSname), "after");
    }
    form1& main = Restart();
    LoadLines(main, "[General]\r\nMax Players=\r\nMp Timeout=\r\n");
    EXPECT_TRUE(messages.Take().isEmpty());
    EXPECT_EQ(platform::Text(main.ui()->txtCycle), "");
    EXPECT_EQ(platform::Text(main.ui()->cmboMaxp), "");
}

TEST_F(ProfileLoadTest, TheLastTrueOfTheDisplayOptionsWinsAndAllFalseLeavesNoneSelected) {
    form1& main = OpenMain();
    Ui::form1* ui = main.ui();
    LoadLines(main, "[General]\r\nDisp Serv Mast=True\r\nDisp Serv GS=True\r\n"
                    "Disp Serv False=False\r\n");
    EXPECT_FALSE(ui->optTrue->isChecked());
    EXPECT_TRUE(ui->optTrueGame->isChecked());
    EXPECT_FALSE(ui->optFalse->isChecked());

    LoadLines(main, "[General]\r\nDisp Serv Mast=False\r\nDisp Serv GS=False\r\n"
                    "Disp Serv False=False\r\n");
    for (QRadioButton* option : {ui->optTrue, ui->optTrueGame, ui->optFalse})
        EXPECT_FALSE(option->isChecked()) << option->objectName().toStdString();
}

TEST_F(ProfileLoadTest, TheTeamKillTickEnablesOrDisablesTheThirteenControls) {
    form1& main = OpenMain();
    for (const char* tick : {"1", "0"}) {
        LoadLines(main, QByteArray("[TK Settings]\r\nTk Activated=") + tick + "\r\n");
        for (const char* name : kTeamKill)
            EXPECT_EQ(main.Control<QWidget>(name)->isEnabled(), tick[0] == '1') << name;
    }
}

TEST_F(ProfileLoadTest, ABanCountLoadedAsTextLeavesTheShownPenaltyRows) {
    form1& main = OpenMain();
    pick(main.ui()->cmbotkban, "4");
    ASSERT_TRUE(main.ui()->txtpenalty4->isVisibleTo(main.Window()));
    LoadLines(main, "[TK Settings]\r\nPenalty No=2\r\n");
    EXPECT_EQ(platform::Text(main.ui()->cmbotkban), "2");
    EXPECT_TRUE(main.ui()->txtpenalty4->isVisibleTo(main.Window()));
}

TEST_F(ProfileLoadTest, ValuesSaveNeverWritesLeaveTheirControlAndLoadGoesOn) {
    struct Case {
        const char* line;
        const char* control;
    } const cases[] = {
        {"[General]\r\nDisp Serv GS=Yes", "optTrueGame"},
        {"[General]\r\nDisp Serv Mast=2", "optTrue"},
        {"[General]\r\nRcon Activated=x", "chkrcon"},
        {"[General]\r\nPass Activated=ticked", "chkpass"},
        {"[General]\r\nMOTD Activated=-1", "chkmotd"},
        {"[TK Settings]\r\nTk Activated=on", "chktkban"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        form1& main = Restart();
        platform::SetValue(main.ui()->optTrueGame, true);
        platform::SetValue(main.ui()->chkrcon, 1);
        const auto before = Controls(main);
        LoadLines(main, QByteArray(c.line) + "\r\n[Map Setup]\r\nMaps=\\lines:\\r\\nlast key\r\n");
        auto after = Controls(main);
        EXPECT_EQ(after[c.control], before.at(c.control));
        EXPECT_EQ(after["txtMapdebug"], "\r\nlast key");
        EXPECT_TRUE(messages.Take().isEmpty());
    }
}

TEST_F(ProfileLoadTest, AProfileWithOnlyGeneralLeavesTheTeamKillControlsAndTheMapList) {
    form1& main = OpenMain();
    platform::SetValue(main.ui()->chktkban, 1);
    platform::SetText(main.ui()->txtbanpoint, "8");
    const std::string list = MapList(10);
    platform::SetText(main.ui()->txtMapdebug, list);
    auto before = Controls(main);

    LoadLines(main, "[General]\r\nServer Name=only general\r\n");
    auto after = Controls(main);
    EXPECT_EQ(after["txtSname"], "only general");
    before["txtSname"] = "only general";
    EXPECT_EQ(after, before);
    EXPECT_EQ(main.mapdebug, list);
}

TEST_F(ProfileLoadTest, ALongServerNameIsCutTo254Characters) {
    form1& main = OpenMain();
    const std::string name(300, 'x');
    LoadLines(main, QByteArray("[General]\r\nServer Name=") + name.c_str() + "\r\n");
    EXPECT_EQ(platform::Text(main.ui()->txtSname), name.substr(0, 254));
}

TEST_F(ProfileLoadTest, AMapListWrittenWithRawLineBreaksLoadsWhatStandsOnItsLine) {
    form1& main = OpenMain();
    platform::SetText(main.ui()->txtMapdebug, "\r\nsv_mapcycle_add old \"ctf\"");
    LoadLines(main, "[General]\r\nServer Name=old profile\r\n"
                    "[TK Settings]\r\nGrace=4\r\n"
                    "[Map Setup]\r\nMaps=\r\n"
                    "sv_mapcycle_add bloodgulch \"slayer\"\r\n"
                    "sv_mapcycle_add sidewinder \"ctf\"\r\n");
    EXPECT_EQ(platform::Text(main.ui()->txtMapdebug), "");
    EXPECT_EQ(main.mapdebug, "");
    EXPECT_EQ(platform::Text(main.ui()->txtSname), "old profile");
    EXPECT_EQ(platform::Text(main.ui()->txtgrace), "4");
    EXPECT_TRUE(messages.Take().isEmpty());
}

TEST_F(ProfileLoadTest, AMissingFileOrACancelChangesNothing) {
    form1& main = OpenMain();
    const auto before = Controls(main);
    Load(main, ProgramFile("not there.ini"));
    EXPECT_EQ(Controls(main), before);
    EXPECT_FALSE(QFile::exists(ProgramFile("not there.ini")));

    dialogs.Cancel();
    main.ui()->mnuSettingsLoad->trigger();
    EXPECT_EQ(main.loadini, ProgramFile("not there.ini").toStdString());
    EXPECT_TRUE(messages.Take().isEmpty());
}

TEST_F(ProfileLoadTest, LoadingInHaloPcModeSetsTheDisabledBoxesButNotTheOpenEditorsOwn) {
    form1& main = OpenMain();
    main.ui()->mnuEditPC->trigger();
    LoadLines(main, "[General]\r\nLog Activated=1\r\nMOTD Activated=1\r\n");
    EXPECT_EQ(platform::Value(main.ui()->chklog), 1);
    EXPECT_EQ(platform::Value(main.ui()->chkmotd), 1);
    EXPECT_EQ(main.mode, "- {HaloPC Init Mode}");
    EXPECT_TRUE(main.ui()->mnuEditPC->isChecked());

    main.ui()->mnuEditCE->trigger();
    platform::SetValue(main.ui()->chkmotd, 0);
    main.ui()->btnMOTD->click();
    LoadLines(main, "[General]\r\nMOTD Activated=1\r\n");
    EXPECT_EQ(platform::Value(main.ui()->chkmotd), 1);
    EXPECT_EQ(platform::Value(editor::frmMOTD::instance().ui()->chkmotd), 0);
}
