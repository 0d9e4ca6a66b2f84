// Resource ids of tolvek.rc, shared with the C++ code.
// Control ids are unique only within their own dialog: the same number names
// different controls in different dialogs.
#ifndef TOLVEK_RES_RESOURCE_H
#define TOLVEK_RES_RESOURCE_H

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Dialog templates, string and icon.
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_MAIN_DIALOG 102
#define IDR_MAINFRAME 128
#define IDD_RECORD_TYPE 129
#define IDD_RECORD_PANEL 130
#define IDD_RECORD_CANVAS 131
#define IDD_FIND_RECORD 132
#define IDD_EDIT_GROUP 135
#define IDD_IMPORT 136

// System menu command of the About item (matched with its low four bits clear).
#define IDM_ABOUTBOX 0x0010
// Commands of the record list's context menu that no button has.
#define IDM_UNDO 0x8010
#define IDM_REDO 0x8011

// Main window (IDD_MAIN_DIALOG).
#define IDC_RECORD_LIST 1000
#define IDC_RECORD_PROPERTIES 1001
#define IDC_ADD_RECORD 1006
#define IDC_DELETE_RECORD 1007
#define IDC_ABOUT 1008
#define IDC_FIND_RECORD 1009
#define IDC_GROUP_COMBO 1014
#define IDC_LOAD_PROGRESS 1016
#define IDC_GROUPS 1017
#define IDC_LINK_LABEL 1029  // created at run time, not in the template
// The filter row above the record list, created at run time when first opened.
#define IDC_FILTER_LABEL 1030
#define IDC_FILTER_TEXT 1031
#define IDC_FILTER_COUNT 1032
#define IDC_FILTER_CLOSE 1033
// The command that opens the filter (the record list's menu; Ctrl+E).
#define IDM_FILTER 1034
// The record list's menu: the clipboard, export, import and the page to print.
#define IDM_COPY_RECORD 1035
#define IDM_COPY_SHOWN 1036
#define IDM_PASTE_RECORDS 1037
#define IDM_EXPORT_GROUP 1038
#define IDM_IMPORT_FILE 1039
#define IDM_PRINT_PAGE 1040

// Property editor (IDD_RECORD_TYPE).
#define IDC_PROPERTY_LIST 1000
#define IDC_DELETE_PROPERTY 1001
#define IDC_ADD_PROPERTY 1002
#define IDC_PROPERTY_UP 1003
#define IDC_PROPERTY_DOWN 1004
#define IDC_PROPERTY_NAME 1005

// Record panel: the pairs are created at run time on the canvas
// (IDD_RECORD_CANVAS); edit i has the id IDC_FIELD_EDIT_FIRST + i.
#define IDC_FIELD_EDIT_FIRST 1024
#define IDC_FIELD_EDIT_LAST 1053
#define IDC_FIELD_LABEL 0xFFFF

// Find window (IDD_FIND_RECORD).
#define IDC_FIND_NEXT 1001
#define IDC_MATCH_CASE 1010
#define IDC_WHOLE_VALUE 1011
#define IDC_FIND_TEXT 1012

// Group manager (IDD_EDIT_GROUP).
#define IDC_ADD_GROUP 1017
#define IDC_GROUP_LIST 1018
#define IDC_DELETE_GROUP 1019
#define IDC_GROUP_NAME 1023

// The import's dialog (IDD_IMPORT).
#define IDC_IMPORT_FILE 1001
#define IDC_IMPORT_ENCODING 1002
#define IDC_IMPORT_DELIMITER 1003
#define IDC_IMPORT_COUNT 1004
#define IDC_IMPORT_PREVIEW 1005
#define IDC_IMPORT_NAME 1006

#endif  // TOLVEK_RES_RESOURCE_H
