#include "app/program_services.h"

#include "app/record_type_table.h"
#include "animals/litter/add_litter_dlg.h"
#include "contacts/accounts/accounts_install.h"
#include "contacts/appointments/appointments_install.h"
#include "contacts/contact_prefixes.h"
#include "contacts/contact_record.h"
#include "controls/field_control_hook_install.h"
#include "controls/popup_wnd.h"
#include "database/document/register_parts.h"
#include "designer/organise/form_organiser.h"
#include "designer/views/form_display_view.h"
#include "exchange/export/text/text_export_dlg.h"
#include "exchange/export/xml/xml_export_dlg.h"
#include "exchange/export/webdb/web_database_export_dlg.h"
#include "exchange/import/database/import_database_dlg.h"
#include "exchange/import/gedcom/gedcom_import_dlg.h"
#include "exchange/import/layouts/import_layout_list.h"
#include "exchange/import/pedigree_text/text_pedigree_import_dlg.h"
#include "exchange/import/marrowin/import_marrowin_dlg.h"
#include "exchange/import/text/text_import_dlg.h"
#include "exchange/import/xml/xml_import_dlg.h"
#include "forms/printing/printer_device.h"
#include "forms/printing/printable_dlg.h"
#include "forms/printing/print_info_dlg.h"
#include "forms/printing/text_display_dlg.h"
#include "forms/printing/printer_paper_config.h"
#include "forms/printing/record_form_printing.h"
#include "forms/styles/text_style_list.h"
#include "forms/types/form_lists.h"
#include "genetics/analyses/genetics_reports_install.h"
#include "genetics/config/genetics_loader.h"
#include "health/show_wizard/show_records_wizard_dlg.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "merge/merge_form_type.h"
#include "merge/merge_page_box.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/animal_forms/animal_pedigree_form_type.h"
#include "pedigree_reports/ancestry_reports/ancestry_install.h"
#include "pedigree_reports/breedings/breedings_report.h"
#include "pedigree_reports/circular/circular_pedigree_box.h"
#include "pedigree_reports/circular/circular_pedigree_form_type.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/details/cage_card_form_type.h"
#include "pedigree_reports/details/cover_sheet_form_type.h"
#include "pedigree_reports/details/wizard_element_boxes.h"
#include "pedigree_reports/html_pedigree/html_pedigree_form_type.h"
#include "pedigree_reports/text_pedigree/text_pedigree_form_type.h"
#include "pictures/picture_services.h"
#include "records/listview/link_replace_editor.h"
#include "records/listview/record_list_view.h"
#include "reports/reports_install.h"
#include "shell/commands/document_commands.h"
#include "shell/main_frame.h"
#include "shell/work_with_bar.h"
#include "ui/dialogs/terminology_dlg.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/ui_services.h"
#include "values/terms/terminology_hooks.h"

void InstallProgramServices()
{
    // The hooks through which the lower layers reach the higher ones are installed here,
    // once, by their owners, before any window, term or setting exists: the term
    // dictionary's table first, then the terminology layer's text filters, the ui services
    // and message functions, the field controls, the registers' saved parts and the
    // pictures (search folders, the cache's limit and the pictures of markup texts).
    PrepareTermDictionary();
    InstallTerminologyHooks();
    InstallUiServices();
    InstallMessageFunctions();
    InstallFieldControlHooks();
    InstallHintNotePopup();
    InstallRegisterPartsPersistence();
    // The link fields' Find + Replace lists of linked records.
    InstallLinkReplaceEditor();
    InstallPictureServices();
    // Every database's printer/paper configurations get their four built-in ones.
    InstallPrinterPaperConfigs();
    // Every database's text styles: the built-in ones, their steps and their organiser.
    InstallTextStyles();
    // Printer devices nobody holds are dropped when the system's printer settings change.
    InstallPrinterDeviceCachePurge();
    // The forms engine: the "$" fields of templates and the registers' form lists.
    InstallFormServices();
    // The pedigree box kinds, which live above the forms engine.
    RegisterAncestorsTableBoxKind();
    RegisterDetailsBoxKind();
    RegisterCircularPedigreeBoxKind();
    // The custom forms' details and pedigree elements, made by the same folder.
    InstallWizardElementBoxes();
    // The merge page box of merge forms, which lives above the form designer.
    RegisterMergePageBoxKind();
    // The "Merge" form type every record type offers, the animal kind's among them.
    InstallMergeFormType();
    // The animal kind's "Pedigree" form type, registered with its other form types.
    InstallAnimalPedigreeFormType();
    // Its pedigree cover sheets.
    InstallAnimalCoverSheetFormType();
    // Its cage cards.
    InstallAnimalCageCardFormType();
    // Its circular pedigrees.
    InstallAnimalCircularPedigreeFormType();
    // Its text and HTML pedigrees.
    InstallAnimalTextPedigreeFormType();
    InstallAnimalHtmlPedigreeFormType();
    // The record lists' Form > Print opens the print dialog of document forms.
    InstallDocumentFormPrinting();
    // The problem lists (repair log, checks) print on the database's printer.
    InstallProblemListPrinting();
    // The message box's Print Info prints the message on the database's printer.
    InstallMessageBoxPrintInfo();
    // The long texts of the lower layers (the PDF page's Further Information) show in the
    // text display dialog.
    InstallTextDisplayDialog();
    // The record lists' Form > New Form and Organise Forms open the forms organiser.
    InstallFormOrganiser();
    // The breed and animal-title databases: their types, their life and their commands.
    InstallLookupDatabaseServices();
    // The contacts' cattery names, which the animal entry windows read names against.
    InstallContactPrefixHooks();
    // Tools > Add Litter opens the animals' Add Litter dialog.
    InstallAddLitterCommand();
    // The show record menu's and the Tools menu's Show Records Wizard...
    InstallShowRecordsWizardCommand();
    // The genetics answers of the animals, and the configuration's load at the first
    // database and deletion at exit.
    InstallGeneticsServices();
    // The animal's ancestor and descendants report fields.
    InstallAncestryReports();
    // The animal's breedings report field.
    InstallBreedingsReport();
    // The animal's gene inheritance and polygenic familial report fields.
    InstallGeneticsReports();
    // Import > ~AppName~... imports another database of the program.
    InstallImportDatabaseCommand();
    // Import > Marrowin 4... reads the data, contacts and notes files of that program.
    InstallImportMarrowinCommand();
    // Every record type's list of text file import layouts.
    InstallImportLayoutLists();
    // Import > Text File (CSV) for each record type.
    InstallTextImportCommands();
    // Import > GEDCOM... and Import > Text Pedigree...
    InstallGedcomImportCommand();
    InstallTextPedigreeImportCommand();
    // Every record type's export layouts, and the record lists' Export > Text File (CSV).
    InstallTextExport();
    // Import > XML... and Export > XML...: the XML exchange of animals and contacts.
    InstallXmlImportCommand();
    InstallXmlExportCommand();
    // Database > Export > Web Database... writes the web database files.
    InstallWebDatabaseExport();
    // The record types' report layout lists and the Print Report command's printing.
    InstallReports();
    // Configure > Accounts > Setup and the accounting records other types offer.
    InstallAccountsServices();
    // The reminder dialog the appointments' background check shows.
    InstallAppointmentServices();
    // Configure > Terminology edits the program's words.
    SetTerminologyEditor([](CDatabaseDoc&, BOOL& saveWithDatabase) { return RunTerminologyEditor(saveWithDatabase); });
    // The recent e-mail addresses and web sites pick and use contacts.
    InstallRecentContactServices();
    // The record types, each from its own folder, into the shell's table.
    FillRecordTypeTable();
    // Each record type's page of the Work With bar is its record list.
    SetRecordListPageClass(RUNTIME_CLASS(CRecordListView));
    SetRightPanePageClass(RUNTIME_CLASS(CFormDisplayView));
}
