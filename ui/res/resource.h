// Resource and control IDs of Kolmun.exe, shared by the resource script, the windows and the tests.
#pragma once

// Dialog templates, menu, icon, strings.
#define IDD_INFOBOX 100
#define IDS_INFOBOX 101
#define IDD_PILLAR_STATUS 102
#define IDR_MAINFRAME 128
#define IDD_LEVER_SETTINGS 130
#define IDR_MAIN_MENU 133
#define IDD_LEVER_CODE 135
#define IDD_LEARN_LEVERS 140
#define IDD_WALKTHROUGH 141

// Custom resource type of a dialog's initialisation data (the items of its combo boxes).
#define RT_DIALOG_INIT_DATA 240

// System-menu command of the Info entry.
#define IDM_INFOBOX 0x0010

// Main window: radio pairs (first button "GrÃ¼n"/"Oben", second "Braun"/"Unten").
#define IDC_NORTHWEST_GREEN 1000
#define IDC_NORTHWEST_BROWN 1001
#define IDC_NORTHWEST_UP 1002
#define IDC_NORTHWEST_DOWN 1003
#define IDC_NORTHEAST_GREEN 1004
#define IDC_NORTHEAST_BROWN 1005
#define IDC_NORTHEAST_UP 1006
#define IDC_NORTHEAST_DOWN 1007
#define IDC_SOUTHWEST_GREEN 1008
#define IDC_SOUTHWEST_BROWN 1009
#define IDC_SOUTHWEST_UP 1010
#define IDC_SOUTHWEST_DOWN 1011
#define IDC_CENTRE_GREEN 1012
#define IDC_CENTRE_BROWN 1013
#define IDC_SOUTHEAST_GREEN 1014
#define IDC_SOUTHEAST_BROWN 1015
#define IDC_SOUTHEAST_UP 1016
#define IDC_SOUTHEAST_DOWN 1017
#define IDC_RESET 1018
#define IDC_RESULT 1019
#define IDC_COMPUTE 1021
#define IDC_QUIT 1024

// Code field of the lever-settings dialog and edit field of the code-entry dialog.
#define IDC_CODE 1019

// Lever-settings dialog: movement lists of levers 1..9, recolour lists of levers 1..5.
#define IDC_MOVE_1 1035
#define IDC_RECOLOUR_1 1036
#define IDC_MOVE_2 1048
#define IDC_MOVE_3 1049
#define IDC_MOVE_4 1050
#define IDC_MOVE_5 1051
#define IDC_MOVE_6 1052
#define IDC_MOVE_7 1053
#define IDC_MOVE_8 1054
#define IDC_MOVE_9 1055
#define IDC_RECOLOUR_2 1056
#define IDC_RECOLOUR_3 1057
#define IDC_RECOLOUR_4 1058
#define IDC_RECOLOUR_5 1059
#define IDC_ENTER_CODE 1061

// "Hebel ermitteln" (its pillars are the main window's radio pairs, under the same IDs).
#define IDC_LEARN_PULLS 1070
#define IDC_LEARN_OFFERS 1071
#define IDC_LEARN_CORRECT 1072
#define IDC_LEARN_CODE_LABEL 1073
#define IDC_LEARN_CODE 1074
#define IDC_LEARN_ANSWER_LABEL 1075
#define IDC_LEARN_ANSWER 1076
#define IDC_LEARN_INSTRUCTION 1077
#define IDC_LEARN_COUNT 1078
#define IDC_LEARN_RESTART_HINT 1079
#define IDC_LEARN_BEGIN 1080
#define IDC_LEARN_OBSERVE 1081
#define IDC_LEARN_UNDO 1082
#define IDC_LEARN_RESTART 1083
#define IDC_LEARN_TAKE 1084
#define IDC_LEARN_INSIST 1085
#define IDC_LEARN_OUTCOMES_HINT 1086
// The pictures of what the pull awaited can show, the likeliest first: at most twelve, as many as
// a pull of any lever can show from any state under the usual tables.
#define IDC_LEARN_OUTCOME_FIRST 1100
#define IDC_LEARN_OUTCOME_LAST 1111

// "Schritt für Schritt"; its button "Sieht anders aus" is also the result that closes it.
#define IDC_STEPS 1090
#define IDC_STEPS_NOTE 1091
#define IDC_STEP_DETAIL 1093
#define IDC_LOOKS_DIFFERENT 1092

// Menu commands.
#define ID_LEVER_SETTINGS 32772
#define ID_SHOW_HELP 32773
#define ID_SHOW_INFO 32774
#define ID_LEARN_LEVERS 32775
#define ID_WALKTHROUGH 32776

// The credit line: Info box, version resource and the main window's result field after a reset.
// One line in the Info box (119 dialog units), so keep it short.
#define KOLMUN_CREDIT_LINE "(C) 2026 Die Kolmun-Entwickler"
