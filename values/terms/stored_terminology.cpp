#include "values/terms/stored_terminology.h"

#include "platform/dialogs/msgbox.h"
#include "platform/files/registry.h"
#include "values/terms/term_tables.h"
#include "values/terms_service.h"

#include <vector>

namespace {

BOOL DefaultAskYesNo(const char* text)
{
    CString caption = ExpandedTerms("~AppName~");
    return MessageBox(nullptr, text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void DefaultInform(const char* text)
{
    CString caption = ExpandedTerms("~AppName~");
    MessageBox(nullptr, text, caption, MB_OK | MB_ICONINFORMATION);
}

TerminologyPrompts& Prompts()
{
    static TerminologyPrompts prompts{DefaultAskYesNo, DefaultInform};
    return prompts;
}

bool IsDefaultText(const CString& key, const CString& text)
{
    CString defaultText;
    return DefaultTermMap().Lookup(key, defaultText) && defaultText == text;
}

// A REG_SZ value's text; false when missing or of another type.
bool QueryString(HKEY key, const char* name, CString& text)
{
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ || size == 0)
        return false;
    std::vector<BYTE> data(size + 1, 0);
    DWORD got = size;
    if (RegQueryValueEx(key, name, nullptr, &type, data.data(), &got) != ERROR_SUCCESS || type != REG_SZ)
        return false;
    data[std::min<DWORD>(got, size)] = 0;
    text = reinterpret_cast<const char*>(data.data());
    return true;
}

} // namespace

void SetTerminologyPrompts(const TerminologyPrompts& prompts)
{
    Prompts().askYesNo = prompts.askYesNo ? prompts.askYesNo : DefaultAskYesNo;
    Prompts().inform = prompts.inform ? prompts.inform : DefaultInform;
}

void LoadSaveTerminology(int load)
{
    CString path = ExpandedTerms("Software\\Quenmar\\~AppDir~\\");
    path += "Terminology";
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    CTermTable& table = TermTable();
    for (int i = 0; i < table.GetCount(); ++i) {
        const CString& name = table.keys[i];
        if (load) {
            CString text;
            if (QueryString(key, name, text))
                table.texts[i] = text;
        } else if (IsDefaultText(name, table.texts[i])) {
            RegDeleteValue(key, name);
        } else {
            const CString& text = table.texts[i];
            RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                          static_cast<DWORD>(text.GetLength() + 1));
        }
    }
    RegCloseKey(key);
}

void LoadTerminology() { LoadSaveTerminology(1); }

void SaveTerminology() { LoadSaveTerminology(0); }

void CollectChangedTerms(CNamedStringMap& map)
{
    map.RemoveAll();
    const CTermTable& table = TermTable();
    for (int i = 0; i < table.GetCount(); ++i) {
        if (!IsDefaultText(table.keys[i], table.texts[i]))
            map.SetAt(table.keys[i], table.texts[i]);
    }
}

void ApplyDatabaseTerminology(const CNamedStringMap& map)
{
    CTermTable& table = TermTable();
    bool changed = false;
    POSITION position = map.GetStartPosition();
    while (position) {
        CString key;
        CString text;
        map.GetNextAssoc(position, key, text);
        if (IsDefaultText(key, text))
            continue;
        int row = table.Find(key);
        if (row < 0 || table.texts[row] == text)
            continue;
        if (!changed) {
            CString defaultText;
            DefaultTermMap().Lookup(key, defaultText);
            // Both texts come from outside: they go in as arguments, never as the format.
            CString question;
            question.Format("This database contains updated terminology - e.g. the term '%s' is redefined as "
                            "'%s'.\n\nDo you want to accept these terminology changes ?",
                            defaultText.GetString(), text.GetString());
            if (!Prompts().askYesNo(question))
                return;
        }
        table.texts[row] = text;
        changed = true;
    }
    if (!changed)
        return;
    RegisterAllTerms();
    SaveTerminology();
    Prompts().inform(
        ExpandedTerms("Please note that some terminology changes will not take full effect until the next time you "
                      "restart ~AppName~."));
}
