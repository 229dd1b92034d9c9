// The register's observer of record changes. The plain handler keeps no data; its saved
// form is the frame and the sum of an empty checksum block. Record types that keep data
// of their own derive from it and save their own framed form.
#pragma once

#include "platform/base/object.h"
#include "platform/base/types.h"

class CArchive;
class CRecordRegister;

class CRecordEditHandler : public CObject {
    DECLARE_DYNAMIC(CRecordEditHandler)
public:
    explicit CRecordEditHandler(CRecordRegister* reg = nullptr) : m_pRegister(reg) {}

    void Serialize(CArchive& ar) override;
    // Registers saved before handlers kept a record build the handler's data after loading.
    virtual void BuildIfNeeded(CArchive& /*ar*/) {}

    CRecordRegister* m_pRegister;
};
