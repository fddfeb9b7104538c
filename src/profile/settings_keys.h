#pragma once

// The keys of a settings profile, in the order Save writes and Load reads them.

#include <array>
#include <string_view>

namespace serevane::profile {

enum class StoredForm {
    Text,     // the control's text as it is
    Truth,    // option button: "True" or "False"
    Tick,     // check box: "1" or "0"
    Password, // the password in protected form
    Lines,    // text with line breaks: the multi-line form, read with INIReadLines
};

struct SettingsKey {
    int number;
    std::string_view section;
    std::string_view key;
    std::string_view control;
    StoredForm form;
};

// "Max Players" holds the map-cycle timeout and "Mp Timeout" the player limit: every profile
// ever saved uses this pairing, so it must stay.
inline constexpr std::array<SettingsKey, 27> settingsKeys{{
    {1, "General", "Server Name", "txtSname", StoredForm::Text},
    {2, "General", "Max Players", "txtCycle", StoredForm::Text},
    {3, "General", "Mp Timeout", "cmboMaxp", StoredForm::Text},
    {4, "General", "Password", "txtPass", StoredForm::Password},
    {5, "General", "Rcon", "txtRcon", StoredForm::Password},
    {6, "General", "Disp Serv Mast", "optTrue", StoredForm::Truth},
    {7, "General", "Disp Serv GS", "optTrueGame", StoredForm::Truth},
    {8, "General", "Disp Serv False", "optFalse", StoredForm::Truth},
    {9, "General", "Rcon Activated", "chkrcon", StoredForm::Tick},
    {10, "General", "Pass Activated", "chkpass", StoredForm::Tick},
    {11, "General", "Log Activated", "chklog", StoredForm::Tick},
    {12, "General", "MOTD Activated", "chkmotd", StoredForm::Tick},
    {13, "TK Settings", "Tk Activated", "chktkban", StoredForm::Tick},
    {14, "TK Settings", "Tk Before Ban", "txtbanpoint", StoredForm::Text},
    {15, "TK Settings", "Grace", "txtgrace", StoredForm::Text},
    {16, "TK Settings", "Penalty No", "cmbotkban", StoredForm::Text},
    {17, "TK Settings", "Cooldown", "txtcool", StoredForm::Text},
    {18, "TK Settings", "Cooldown time", "cmbocool", StoredForm::Text},
    {19, "TK Settings", "Penalty one", "txtpenalty1", StoredForm::Text},
    {20, "TK Settings", "Penalty one time", "cmbopenalty1", StoredForm::Text},
    {21, "TK Settings", "Penalty two", "txtpenalty2", StoredForm::Text},
    {22, "TK Settings", "Penalty two time", "cmbopenalty2", StoredForm::Text},
    {23, "TK Settings", "Penalty three", "txtpenalty3", StoredForm::Text},
    {24, "TK Settings", "Penalty three time", "cmbopenalty3", StoredForm::Text},
    {25, "TK Settings", "Penalty four", "txtpenalty4", StoredForm::Text},
    {26, "TK Settings", "Penalty four time", "cmbopenalty4", StoredForm::Text},
    {27, "Map Setup", "Maps", "txtMapdebug", StoredForm::Lines},
}};

} // namespace serevane::profile
