// Dialog templates, control ids, commands and message-prompt keys of the imports.
#pragma once

// Templates.
constexpr unsigned IDD_IMPORT_RECORD_RANGE = 529;
constexpr unsigned IDD_IMPORTING = 537;
constexpr unsigned IDD_IMPORTING_CLASH = 538;

// The controls that the import dialogs of every reader share.
constexpr int IDC_IMPORT_FROM_CLIPBOARD = 39784;
constexpr int IDC_IMPORT_FROM_FILE = 39786;
constexpr int IDC_IMPORT_FILE_NAME = 39785;
constexpr int IDC_IMPORT_AUTOMATIC = 40440;
constexpr int IDC_IMPORT_MANUAL = 40441;
constexpr int IDC_IMPORT_OPTIONS = 40447;

// The options dialogs' common controls.
constexpr int IDC_IMPORT_ADD_NEW_TITLES = 41475;
constexpr int IDC_IMPORT_DEDUCE_BREED = 41476;
constexpr int IDC_IMPORT_DEDUCE_DOB = 41477;
constexpr int IDC_IMPORT_AUTO_DETECT_REGISTRY = 41478;
constexpr int IDC_IMPORT_LOOKUP_TABLE = 41479;
constexpr int IDC_IMPORT_DEFAULT_REGISTRY = 41480;
constexpr int IDC_IMPORT_TAG_UPDATED = 39789;
constexpr int IDC_IMPORT_TAG_INSERTED = 39788;
constexpr int IDC_IMPORT_PROMPT_AMBIGUITIES = 39787;
constexpr int IDC_IMPORT_REMOVE_ACCENTS = 40446;

// The Import Record Range dialog.
constexpr int IDC_RANGE_START = 39732;
constexpr int IDC_RANGE_END = 39731;

// The Importing window.
constexpr int IDC_IMPORTING_IMPORT_LIST = 40434;
constexpr int IDC_IMPORTING_EXISTING_LABEL = 40435;
constexpr int IDC_IMPORTING_EXISTING_LIST = 39761;
constexpr int IDC_IMPORTING_COUNTS = 39765;
constexpr int IDC_IMPORTING_RECORD_NUMBER = 39762;
constexpr unsigned ID_IMPORTING_ADD = 1;
constexpr unsigned ID_IMPORTING_ADD_ALL = 39755;
constexpr unsigned ID_IMPORTING_ADD_RANGE = 39757;
constexpr unsigned ID_IMPORTING_SKIP = 39763;
constexpr unsigned ID_IMPORTING_SKIP_ALL = 39764;
constexpr unsigned ID_IMPORTING_EDIT_FIELD = 39760;

// The Importing Clash dialog.
constexpr int IDC_CLASH_MESSAGE = 39758;
constexpr int IDC_CLASH_FIRST_CHOICE = 39790;
constexpr int IDC_CLASH_EXAMINE = 39794;
constexpr int IDC_CLASH_SAME_FOR_ALL = 39759;

// Message prompts.
constexpr const char* kPromptImportLegalWarning = "ImportLegalWarning";
constexpr const char* kPromptEmptyImportError = "EmptyImportError";
constexpr const char* kPromptImportSummary = "ImportSummaryMsg";
