// The options every import keeps between runs: the source (a file or the clipboard), the
// tagging of the records an import adds or changes, the handling of ambiguities and
// accents, and the title, registry and lookup-table options of animal imports; and the
// options of the import of another database, which adds the choice of record types.
// Each is kept as a versioned settings string: the newest version is always written, the
// older ones are still read, and anything else gives the defaults.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CImportOptions {
public:
    CImportOptions() { Reset(); }
    virtual ~CImportOptions() = default;
    CImportOptions(const CImportOptions&) = default;
    CImportOptions& operator=(const CImportOptions&) = default;

    virtual void Reset();
    // Every option of the other record (a subclass copies its own as well, when the other
    // is of its class).
    virtual void Copy(const CImportOptions& other);
    // Version "e", eleven elements.
    virtual CString ToString() const;
    // Reads versions "a" to "e"; a text that is not one of them, or holds a flag that does
    // not read, resets every option (the result is then FALSE). Options an older version
    // lacks keep their values.
    virtual BOOL FromString(const char* text);

    CString m_strFileName;
    int m_bFromClipboard;
    int m_bAddNewTitles;
    CString m_strLookupTableFile;
    CString m_strDefaultRegistry;
    int m_bAutoDetectRegistry;
    int m_bTagUpdated;
    int m_bTagInserted;
    int m_bPromptAmbiguities;
    int m_bRemoveAccents;
};

// The options of the import of another database: which record types it takes (bit n for
// the register at position n; the animals only by default), whether only the tagged
// records of the source are taken, and whether the import runs in automatic mode (manual by
// default), which the dialog opens with as the user last left it.
class CImportDatabaseOptions : public CImportOptions {
public:
    CImportDatabaseOptions() { Reset(); }

    void Reset() override;
    void Copy(const CImportOptions& other) override;
    // Version "c": "c", the base options' string, the record types, tagged-only, automatic.
    CString ToString() const override;
    // Reads "a" (no tagged-only), "b" (no automatic) and "c"; anything else, a damaged base
    // string included, gives the defaults.
    BOOL FromString(const char* text) override;

    DWORD m_nRecordTypes;
    int m_bTaggedOnly;
    int m_bAutomatic;
};
