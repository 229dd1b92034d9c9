// The writer of the XML exchange document: the declaration, the root element "opsg" with
// the program's name and version, the definitions of the animal table ("Vivezuds", tid 1)
// and, when asked, the contact table ("Contacts", tid 2), then the records of both. One
// element per line, indented by two blanks a level, every line ending CR LF. The record
// types give their numbered fields and write the values the numbers cannot carry.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "store/records/zede_exchange.h"

#include <cstdio>
#include <functional>
#include <string>

class CRecordBitset;
class CRecordRegister;
class CRegisterSet;

// The writer of one document into memory, handed on to a file in large pieces. Without a
// file the whole text stays in memory (the tests read it).
class CZedeTextWriter : public CZedeWriter {
public:
    // file may be null; fileName names it in the message of a failed write.
    CZedeTextWriter(FILE* file, const char* fileName);
    bool WriteLine(const char* line) override;
    void Indent(int delta) override;
    // The rest of the text to the file; false when a write failed (reported once).
    bool Flush();
    bool HasFailed() const { return m_bFailed; }
    const std::string& GetText() const { return m_text; }

private:
    bool WritePending();
    FILE* m_pFile;
    CString m_strFileName;
    std::string m_text;
    int m_nIndent = 0;
    bool m_bFailed = false;
};

struct ZedeExportOptions {
    CString description;
    BOOL includeContacts = TRUE;
    BOOL includeUserFields = FALSE;
};

// The contacts the animals of the set name (as breeder, owner, usual vet, purchased from or
// sold to: all nine links) go into contacts; the result is how many were added.
LONG CollectZedeContacts(CRecordRegister& animals, const CRecordBitset& animalSet, CRecordBitset& contacts,
                         const std::function<bool(LONG done)>& onAnimal = nullptr);

enum class ZedeWriteResult { Written, Failed, Cancelled };

// Writes the document of the animals (and, when the options ask, the contacts) of the
// sets, each in ascending record numbers. onRecord is told after every record; its false
// is a cancel. A failed write has been reported by the writer.
ZedeWriteResult WriteZedeDocument(CRegisterSet& doc, const CRecordBitset& animals, const CRecordBitset& contacts,
                                  const ZedeExportOptions& options, CZedeWriter& writer,
                                  const std::function<bool(int reg)>& onRecord = nullptr);

// The program's name and version as the root element gives them.
extern const char* const kZedeSourceName;
extern const char* const kZedeSourceVersion;
