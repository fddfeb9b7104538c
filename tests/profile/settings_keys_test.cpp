/*
 * Pins the table that ties each saved setting to its section, key, control and stored form. The
 * first test compares the whole table row by row, the second guards a pair that looks like a
 * mistake, and the third derives the form from the control or key name. A change to the table
 * therefore has to be repeated in the expected rows here, and a new kind of control also needs a
 * branch in the last test.
 */
#include "profile/settings_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace serevane::profile;

TEST(SettingsKeys, TableHoldsTheKeysInSaveOrder) {
    const char* expected[][3] = {
        {"General", "Server Name", "txtSname"},
        {"General", "Max Players", "txtCycle"},
        {"General", "Mp Timeout", "cmboMaxp"},
        {"General", "Password", "txtPass"},
        {"General", "Rcon", "txtRcon"},
        {"General", "Disp Serv Mast", "optTrue"},
        {"General", "Disp Serv GS", "optTrueGame"},
        {"General", "Disp Serv False", "optFalse"},
        {"General", "Rcon Activated", "chkrcon"},
        {"General", "Pass Activated", "chkpass"},
        {"General", "Log Activated", "chklog"},
        {"General", "MOTD Activated", "chkmotd"},
        {"TK Settings", "Tk Activated", "chktkban"},
        {"TK Settings", "Tk Before Ban", "txtbanpoint"},
        {"TK Settings", "Grace", "txtgrace"},
        {"TK Settings", "Penalty No", "cmbotkban"},
        {"TK Settings", "Cooldown", "txtcool"},
        {"TK Settings", "Cooldown time", "cmbocool"},
        {"TK Settings", "Penalty one", "txtpenalty1"},
        {"TK Settings", "Penalty one time", "cmbopenalty1"},
        {"TK Settings", "Penalty two", "txtpenalty2"},
        {"TK Settings", "Penalty two time", "cmbopenalty2"},
        {"TK Settings", "Penalty three", "txtpenalty3"},
        {"TK Settings", "Penalty three time", "cmbopenalty3"},
        {"TK Settings", "Penalty four", "txtpenalty4"},
        {"TK Settings", "Penalty four time", "cmbopenalty4"},
        {"Map Setup", "Maps", "txtMapdebug"},
    };
    // The loop below indexes the expected rows by the size of the real table, so a longer table
    // would read past their end if this did not stop the test.
    ASSERT_EQ(settingsKeys.size(), std::size(expected));
    for (std::size_t i = 0; i < settingsKeys.size(); ++i) {
        // Numbers start at 1 and follow the position: Server Name is 1 and Maps is 27. A row put
        // in the middle renumbers those after it.
        EXPECT_EQ(settingsKeys[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(settingsKeys[i].section, expected[i][0]);
        EXPECT_EQ(settingsKeys[i].key, expected[i][1]);
        EXPECT_EQ(settingsKeys[i].control, expected[i][2]);
    }
}

// The player key goes with the cycle control and the timeout key with the player control.
// Straightening the names would make values already saved under them load into the other control.
TEST(SettingsKeys, TimeoutAndPlayerLimitKeepTheirSwappedKeys) {
    EXPECT_EQ(settingsKeys[1].key, "Max Players");
    EXPECT_EQ(settingsKeys[1].control, "txtCycle");
    EXPECT_EQ(settingsKeys[2].key, "Mp Timeout");
    EXPECT_EQ(settingsKeys[2].control, "cmboMaxp");
}

TEST(SettingsKeys, StoredFormFollowsTheControl) {
    for (const auto& k : settingsKeys) {
        // Rows that match no branch stay text, such as Server Name. The two password boxes are
        // matched by full name, so chkpass and chkrcon still come out as ticks.
        StoredForm expected = StoredForm::Text;
        if (k.control == "txtPass" || k.control == "txtRcon")
            expected = StoredForm::Password;
        else if (k.control.starts_with("opt"))
            expected = StoredForm::Truth;
        else if (k.control.starts_with("chk"))
            expected = StoredForm::Tick;
        else if (k.key == "Maps")
            expected = StoredForm::Lines;
        EXPECT_EQ(k.form, expected) << k.key;
    }
}
