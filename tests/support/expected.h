#pragma once

// Expectations that several test programs share.

// The worked example's start-up script as saved: fourteen lines, each with CR LF.
inline constexpr const char* kWorkedExampleFile = "sv_name \"HaloCE Server\"\r\n"
                                                  "sv_logfile_enabled 1\r\n"
                                                  "sv_public True\r\n"
                                                  "sv_maxplayers 16\r\n"
                                                  "sv_mapcycle_timeout 15\r\n"
                                                  "sv_tk_ban 5\r\n"
                                                  "sv_tk_cooldown 2m\r\n"
                                                  "sv_tk_grace 3s\r\n"
                                                  "sv_tk_penalty 10m 1h 0\r\n"
                                                  "sv_motd motd.txt\r\n"
                                                  "\r\n"
                                                  "sv_mapcycle_add bloodgulch \"slayer\"\r\n"
                                                  "sv_mapcycle_add beavercreek \"ctf\"\r\n"
                                                  "sv_mapcycle_begin\r\n";

// The thirteen team-kill controls, in the order the enabling rule sets them.
inline constexpr const char* kTeamKillControls[] = {
    "txtbanpoint",  "txtcool",      "cmbotkban",   "cmbocool",     "txtgrace",
    "txtpenalty1",  "cmbopenalty1", "txtpenalty2", "cmbopenalty2", "txtpenalty3",
    "cmbopenalty3", "txtpenalty4",  "cmbopenalty4"};
