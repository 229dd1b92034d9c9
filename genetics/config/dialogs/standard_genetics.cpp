/*
 * Finds ready-made genetics configurations in their folder, offers the ones that parse in a list,
 * and installs the chosen one as the user's own. Scan fills parallel arrays of names,
 * descriptions, notes and versions, and list rows carry an index into them as item data.
 * OnInitDialog runs the scan and may end the dialog at once, when the user cancels, nothing valid
 * turns up or a single configuration can be installed directly. Installing copies the file under
 * the name the loader looks for, removes a configuration of the other kind that was in use,
 * reloads and shows the notes.
 */
#include "genetics/config/dialogs/standard_genetics.h"

#include "core/files/file_types.h"
#include "core/files/paths.h"
#include "core/text/lines.h"
#include "core/text/replace.h"
#include "core/text/string_helpers.h"
#include "forms/printing/text_display_dlg.h"
#include "genetics/config/genetics_loader.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genetics_files.h"
#include "platform/controls/control_messages.h"
#include "platform/files/file.h"
#include "shell/file_copier.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/progress_wnd.h"
#include "values/terms_service.h"

#include <vector>

namespace {

constexpr const char* kPlainName = "Genetics.Txt";
constexpr const char* kEncipheredName = "Genetics.Gen";

// The configuration's name as the list shows it: the file name without its extension.
CString ConfigurationName(const CString& fileName)
{
    // Four characters are the length of ".txt" or ".gen", so "Celtic.gen" is shown as "Celtic"; a
    // name of four characters or fewer is returned whole.
    return fileName.GetLength() > 4 ? fileName.Left(fileName.GetLength() - 4) : fileName;
}

// The entries of the folder for one extension, in the order the folder gives them.
void CollectEntries(const CString& folder, const char* extension, CStringArray& names)
{
    CFileFindList found;
    if (!FindFilesInFolder(found, JoinPath(folder, CString("*.") + extension)))
        return;
    // A folder can match the pattern too, say one named "Old.txt", so directories are left out.
    for (int i = 0; i < found.GetCount(); ++i)
        if (!(found[i].dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.Add(found[i].cFileName);
}

} // namespace

CString BuildGeneticsNotesText(const char* notes, int type)
{
    const CString given = notes ? notes : "";
    CString text;
    // The introduction speaks of notes that follow, so it is left out when there are none; the
    // text then consists of the paragraph on the kind of file alone.
    if (!given.IsEmpty())
        text = ExpandedTerms("These are the notes that come with the genetics configuration. They say which genes it "
                             "describes, which alleles it assumes when a ~genotype~ leaves them out, and what else "
                             "its author wants you to know before you rely on its predictions.\n\n");
    if (type == FILETYPE_STANDARD_GENETICS)
        text += ExpandedTerms("This configuration is kept in the enciphered file 'Genetics.Gen' and cannot be edited "
                              "in ~AppName~. To change it, write a configuration of your own as 'Genetics.Txt'; "
                              "when that file exists it is used instead.");
    else
        text += ExpandedTerms("This configuration is kept as the plain text file 'Genetics.Txt' in your own "
                              "~AppName~ data folder. You can read it and ~customise~ it with the Edit Configuration "
                              "button of the Genetics Configuration window (Genetics on the Configure menu).");
    // The notes go in as given, without passing through ExpandedTerms here, unlike the fixed
    // paragraphs around them.
    if (!given.IsEmpty())
        text += "\n\n" + given;
    return text;
}

BOOL InstallStandardGeneticsConfiguration(CWnd* dialog, CDatabaseDoc* document, const char* fileName,
                                          const char* notes)
{
    const CString name = fileName ? fileName : "";
    const CString source = JoinPath(GetStandardGeneticsFolderPath(), name);
    // Tested before the question below, so that nobody is asked to give up a configuration for a
    // file that is not there.
    if (!FileExists(source)) {
        ErrorBox(nullptr, 0, "%s", FileErrorText(20, source, 0).GetString());
        return FALSE;
    }
    CString currentPath;
    int currentType = FILETYPE_TEXT;
    // The path comes back even when the user has no configuration yet, which is why its existence
    // is tested before asking about overwriting.
    ChooseGeneticsFile(&currentPath, nullptr, &currentType);
    if (FileExists(currentPath)) {
        CString question = "The existing genetics configuration is about to be overwritten.";
        // Only the plain text kind can hold the user's own edits, so the loss of customisations is
        // mentioned, and the default-No form of the question used, for that kind alone.
        if (currentType == FILETYPE_TEXT)
            question += ExpandedTerms(" If you have ~customised~ this configuration in any way, you will lose those "
                                      "~customisations~.");
        question += "\n\nAre you sure you want to continue?";
        const BOOL yes = currentType == FILETYPE_TEXT
                             ? AskYesNoDefaultNoCaption(nullptr, nullptr, "%s", question.GetString())
                             : AskYesNoCaption(nullptr, nullptr, "%s", question.GetString());
        if (!yes)
            return FALSE;
    }
    const int sourceType = GetFileTypeFromExtension(source);
    // targetName takes the address held by one of the two constants, so comparing pointers further
    // down is enough to tell which name was picked.
    const char* targetName = sourceType == FILETYPE_STANDARD_GENETICS ? kEncipheredName : kPlainName;
    const CString target = GetGeneticsWritePath(targetName);
    // The copy is written beside the target and takes its name only when complete, so a
    // copy that fails leaves the user's configuration whole, and it stays loaded.
    CFileCopier copier;
    copier.AddFile(source, target);
    copier.m_bWarnBeforeOverwrite = FALSE; // the user has just been asked
    if (!copier.CopyFileWithPrompts(nullptr, "Installing Genetics Configuration", 0))
        return FALSE;
    // The user's configuration of the other kind would still be chosen before the new one.
    const char* otherName = targetName == kPlainName ? kEncipheredName : kPlainName;
    const CString other = GetGeneticsWritePath(otherName);
    // currentPath was determined before the copy, so the other file goes only if it was the one in
    // use. Installing "Genetics.Gen" over a "Genetics.Txt" in use needs this, because
    // ChooseGeneticsFile prefers the plain file whenever it exists.
    if (other.CompareNoCase(currentPath) == 0 && FileExists(other))
        DeleteFile(other);
    // Forced, since a configuration that is already loaded would otherwise be kept, and done after
    // the deletion so that the choice of file sees the final state of the folder. The result is
    // not passed on: TRUE from this function means that the file was copied.
    LoadGeneticsConfiguration(TRUE, TRUE);

    CString title = name;
    // The title stops at the first dot, whereas ConfigurationName drops just the last four
    // characters: "Celtic.v2.gen" gives "Celtic" here and "Celtic.v2" in the list.
    const int dot = title.Find('.');
    if (dot >= 0)
        title = title.Left(dot);
    CTextDisplayDlg notesDlg(document, TDF_CLOSE, dialog);
    notesDlg.SetDialogCaptionFmt("Genetics Configuration Notes - %s", title.GetString());
    CString shown;
    // The text is built with bare line feeds, so it is converted to CR LF for the text window.
    LfToCrLf(shown, BuildGeneticsNotesText(notes, sourceType));
    notesDlg.SetText(shown);
    notesDlg.DoModal();
    return TRUE;
}

// ================================================================ the dialog

CSelectStandardGeneticsDlg::CSelectStandardGeneticsDlg(CDatabaseDoc* document, CWnd* parent)
    : CMyDialog(IDD_SELECT_STANDARD_GENETICS, parent), m_pDocument(document)
{
}

void CSelectStandardGeneticsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
}

// FALSE comes back only on Cancel, with the arrays possibly filled in part. A missing folder
// simply gives no entries and TRUE, and a file that cannot be read or parsed is skipped without
// stopping the scan.
BOOL CSelectStandardGeneticsDlg::Scan()
{
    const CString folder = GetStandardGeneticsFolderPath();
    CStringArray entries;
    if (FolderExists(folder)) {
        CollectEntries(folder, "txt", entries);
        CollectEntries(folder, "gen", entries);
    }
    CProgressWnd progress;
    // One or two files are scanned under a wait cursor; the progress window, and with it the
    // chance to cancel, starts at three.
    const bool showProgress = entries.GetSize() >= 3;
    if (showProgress) {
        progress.Begin(this, 0, "Scanning standard genetic configurations...", "",
                       PWO_BAR | PWO_SMOOTH | PWO_CANCEL);
        progress.SetRange(0, static_cast<int>(entries.GetSize()));
    } else {
        BeginWaitCursor();
    }
    for (int i = 0; i < entries.GetSize(); ++i) {
        const CString fileName = entries[i];
        if (showProgress) {
            progress.SetSubTextFmt("%s", ConfigurationName(fileName).GetString());
            progress.SetPos(i);
            progress.PumpMessages();
            if (progress.m_bCancelled) {
                progress.End();
                return FALSE;
            }
        }
        const CString path = JoinPath(folder, fileName);
        const int type = GetFileTypeFromExtension(path);
        CStringArray lines;
        // A failed read has already shown its own message, so nothing is added to m_errors for it.
        if (!ReadGeneticsFileLines(path, type, lines, TRUE))
            continue;
        // The parser wants a number for each line to name places in its errors; these count from
        // 1, as an editor does.
        std::vector<int> numbers(std::size_t(lines.GetSize()));
        for (std::size_t n = 0; n < numbers.size(); ++n)
            numbers[n] = int(n) + 1;
        CGeneticsConfiguration configuration;
        // FALSE keeps the user's extension file out, so a standard configuration is judged by its
        // own lines.
        const CString error = ParseGeneticsConfiguration(configuration, lines, numbers, FALSE);
        if (!error.IsEmpty()) {
            CString line;
            line.Format("Error in standard genetic configuration '%s', %s", fileName.GetString(), error.GetString());
            if (type == FILETYPE_STANDARD_GENETICS)
                line += " Please report this error to Quenmar.";
            m_errors.Add(line);
            continue;
        }
        // The four arrays grow together and only for a configuration that parsed, so one index
        // serves them all.
        m_fileNames.Add(fileName);
        m_descriptions.Add(configuration.m_strDescription);
        m_notes.Add(configuration.m_strNotes);
        m_versions.Add(configuration.m_strVersion);
    }
    if (showProgress)
        progress.End();
    else
        EndWaitCursor();
    return TRUE;
}

void CSelectStandardGeneticsDlg::ShowErrors()
{
    for (int i = 0; i < m_errors.GetSize(); ++i)
        ErrorBox(nullptr, 0, "%s", m_errors[i].GetString());
}

BOOL CSelectStandardGeneticsDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    if (!Scan()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    const int found = static_cast<int>(m_fileNames.GetSize());
    if (found == 0) {
        // When the window was not asked for, finding nothing passes in silence: neither the scan's
        // errors nor this message appears.
        if (m_nOpenedOnRequest) {
            ShowErrors();
            ErrorBox(nullptr, 0, "%s", "Cannot find any standard genetic configurations.");
        }
        EndDialog(IDSTANDARDGENETICSDONE);
        return FALSE;
    }
    if (found == 1 && !m_nOpenedOnRequest) {
        CString description = m_descriptions[0];
        // The description continues a sentence, so a leading capital from A to Z is lowered:
        // "Rules for ponies" becomes "rules for ponies".
        if (!description.IsEmpty() && description[0] >= 'A' && description[0] <= 'Z')
            description.SetAt(0, static_cast<char>(description[0] - 'A' + 'a'));
        CString sentence;
        sentence.Format("The genetics configuration is about to be set to %s", description.GetString());
        MakeSentence(sentence);
        InfoBox(nullptr, 0, "%s", sentence.GetString());
        // Installing may still ask before overwriting. Its answer is not used here, so the dialog
        // ends the same way if the user refuses.
        InstallStandardGeneticsConfiguration(this, m_pDocument, m_fileNames[0], m_notes[0]);
        EndDialog(IDSTANDARDGENETICSDONE);
        return FALSE;
    }
    // While the guard is raised OnSelectionChanged returns at once, so filling the list does not
    // update the description and version fields.
    ++m_nGuard;
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_STANDARD_GENETICS_LIST));
    if (list) {
        for (int i = 0; i < found; ++i) {
            // AddString returns the row the text landed on, which in a sorted list need not be i;
            // the item data keeps the way back to the arrays.
            const int at = list->AddString(ConfigurationName(m_fileNames[i]));
            list->SetItemData(at, static_cast<DWORD_PTR>(i));
        }
        list->SetCurSel(0);
        list->SetFocus();
    }
    --m_nGuard;
    PostMessage(WM_SHOW_STANDARD_GENETICS_ERRORS, 0, 0);
    // Setting the selection from code sends no LBN_SELCHANGE, so the first row's details are
    // filled in by hand, after the guard is lowered.
    OnSelectionChanged();
    // FALSE tells Windows to leave the focus where it was just set, on the list.
    return FALSE;
}

void CSelectStandardGeneticsDlg::OnSelectionChanged()
{
    if (m_nGuard)
        return;
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_STANDARD_GENETICS_LIST));
    const int selected = list ? list->GetCurSel() : -1;
    if (selected < 0)
        return;
    const int index = static_cast<int>(list->GetItemData(selected));
    if (index < 0 || index >= m_fileNames.GetSize())
        return;
    CString comments = m_descriptions[index];
    MakeSentence(comments);
    SetDlgItemText(IDC_STANDARD_GENETICS_COMMENTS, comments);
    SetDlgItemText(IDC_STANDARD_GENETICS_VERSION, m_versions[index]);
}

BOOL CSelectStandardGeneticsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_STANDARD_GENETICS_LIST && HIWORD(wParam) == LBN_SELCHANGE) {
        OnSelectionChanged();
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

LRESULT CSelectStandardGeneticsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SHOW_STANDARD_GENETICS_ERRORS) {
        // The message is posted on every start that reaches the list, but the errors are shown
        // only to a user who opened the window on request.
        if (m_nOpenedOnRequest)
            ShowErrors();
        return 0;
    }
    return CMyDialog::WindowProc(message, wParam, lParam);
}

void CSelectStandardGeneticsDlg::OnOK()
{
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_STANDARD_GENETICS_LIST));
    const int selected = list ? list->GetCurSel() : -1;
    // With no row selected, or an index out of range, the first configuration is taken.
    int index = selected >= 0 ? static_cast<int>(list->GetItemData(selected)) : 0;
    if (index < 0 || index >= m_fileNames.GetSize())
        index = 0;
    // The window stays open when installing returns FALSE, for instance after a No to the
    // overwrite question, so another configuration can be picked.
    if (index < m_fileNames.GetSize() &&
        InstallStandardGeneticsConfiguration(this, m_pDocument, m_fileNames[index], m_notes[index]))
        EndDialog(IDOK);
}
