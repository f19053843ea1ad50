// Resource IDs of the framework tests' probe dialog.
#pragma once

#define IDD_PROBE 200
#define IDS_PROBE 201
#define IDS_MISSING 202

#define IDC_A0 1100
#define IDC_A1 1101
#define IDC_A2 1102
#define IDC_CHECK 1103
#define IDC_B0 1110
#define IDC_B1 1111
#define IDC_EDIT 1120
#define IDC_COMBO 1121
#define IDC_BUTTON 1122

#define ID_PROBE_COMMAND 32800
