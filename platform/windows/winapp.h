// The application object, its settings half: the program's profile (sections and
// entries of settings) kept under its key in the registry store. The window layer adds
// the message loop and command routing to this same class.
#pragma once

#include "platform/base/cstring.h"
#include "platform/windows/msgloop.h"
#include "platform/base/object.h"
#include "platform/files/registry.h"
#include "platform/base/types.h"

#include <memory>

class CCommandLineInfo;
class CDocTemplate;
class CDocument;
class CRecentFileList;

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // The name is copied; without one the program's file name stands in. The newest
    // application object is the one AfxGetApp answers.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Owned copies; change them only through the functions below.
    const char* m_pszAppName = nullptr;
    const char* m_pszRegistryKey = nullptr; // null until SetRegistryKey
    const char* m_pszProfileName = nullptr; // the application's name unless set otherwise

    // The profile then lives under HKEY_CURRENT_USER\Software\<key>\<profile name>. A null
    // or empty profile name means the application's name.
    void SetRegistryKey(const char* registryKey, const char* profileName = nullptr);
    void SetRegistryKey(UINT registryKeyId);

    // Open (creating them when missing) the profile's key and one section's key; the
    // caller closes what it gets. Null when the key cannot be created. Without a registry
    // key the profile lives under HKEY_CURRENT_USER\Software\<profile name>.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(const char* section);

    // Readers never create keys. A value of another type than the one asked for reads
    // as missing.
    UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
    CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr);
    // On success *data is a new[] block of *bytes bytes that the caller delete[]s.
    BOOL GetProfileBinary(const char* section, const char* entry, BYTE** data, UINT* bytes);

    BOOL WriteProfileInt(const char* section, const char* entry, int value);
    // A null value deletes the entry; a null entry deletes the whole section.
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);
    BOOL WriteProfileBinary(const char* section, const char* entry, const BYTE* data, UINT bytes);

    // Documents and their templates (platform/docview/docview.h). The application owns the
    // templates it is given and the recent-file list.
    void AddDocTemplate(CDocTemplate* pTemplate);
    int GetDocTemplateCount() const;
    CDocTemplate* GetDocTemplate(int nIndex) const;
    // Opens a file through the first template; null when it could not be opened.
    virtual CDocument* OpenDocumentFile(const char* lpszFileName);
    void OnFileNew();
    void OnFileOpen();
    // ID_FILE_MRU_FILE1.. : opens that recent file; a file that cannot be opened leaves the list.
    BOOL OnOpenRecentFile(UINT nID);
    virtual void AddToRecentFileList(const char* lpszPathName);
    // The recent-file list of nMaxMRU entries (section "Recent File List", "File%d"), read now
    // and written at exit.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    // Reads the program's arguments (the engine's, or the ones given) into the info.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    void ParseCommandLine(CCommandLineInfo& rCmdInfo, int argc, const char* const* argv);
    // New or open, as the command line asked.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // The open or save file name (VlSetFileNamePromptHook of platform/docview/docview.h answers).
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    // Every template's documents are asked to save; FALSE when the user cancelled.
    virtual BOOL SaveAllModified();
    // Behind AfxMessageBox: the base shows the plain box with the application's name as
    // its caption; the program's application adds owner, help context and icon rules.
    virtual int DoMessageBox(const char* text, UINT type, UINT helpId);
    // Help on a context (HELP_CONTEXT) or the contents (HELP_FINDER); the base has no help.
    virtual void WinHelp(DWORD_PTR data, UINT command = 0x0001);

    // The help context of the moment (for example 0x30000 + a message's help id while its
    // box is shown); 0 for none.
    DWORD m_dwPromptContext = 0;
    void CloseAllDocuments(BOOL bEndSession);
    // File New, Open, recent files and Exit.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Writes the recent-file list, then the thread's exit.
    int ExitInstance() override;

    CRecentFileList* m_pRecentFileList = nullptr;

private:
    std::shared_ptr<void> m_docState; // the templates and the recent list (docview.cpp)
    CString ProfilePath() const;
    HKEY OpenSection(const char* section) const;
};

CWinApp* AfxGetApp();
// The application object's name, or null without one.
const char* AfxGetAppName();
