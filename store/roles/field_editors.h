// The editors of match conditions and Find + Replace rules: a kind's controls
// and their data exchange inside the Field Match dialog, the Find dialog and the Find +
// Replace dialog. Each editor edits a working copy of the kind's condition or
// rule that it holds inside itself; the dialogs change nothing else, and the
// caller's object changes only on OK.
#pragma once

#include "platform/base/object.h"
#include "platform/base/types.h"

class CDataExchange;
class CDialog;
class CFieldMatch;
class CFieldReplace;
class CRecordRegister;

class CFieldMatchEditor : public CObject {
public:
    explicit CFieldMatchEditor(CRecordRegister* reg) : m_pRegister(reg) { }
    ~CFieldMatchEditor() override = default;
    CFieldMatchEditor(const CFieldMatchEditor&) = delete;
    CFieldMatchEditor& operator=(const CFieldMatchEditor&) = delete;

    // 1. Copies field id, mode and (in the kinds) the kind's fields into the working copy;
    // nothing when given the working copy itself.
    virtual void LoadMatch(const CFieldMatch& match);
    // 2. Copies the working copy out.
    virtual void SaveMatch(CFieldMatch& match) const;
    // 3. Before the dialog sets its texts.
    virtual BOOL OnPreInitDialog(CDialog* dialog);
    // 4. Fills the kind's controls; the answer is the dialog's.
    virtual BOOL OnInitDialog(CDialog* dialog);
    // 5. Enables or disables the kind's own controls beyond the dialog's generic enabling.
    virtual void EnableControls(BOOL enable);
    // 6. Exchanges the kind's controls with the working copy. Without validate the
    // controls' contents must not be refused: the condition is not in use.
    virtual void DoDataExchange(CDataExchange* pDX, BOOL validate);
    // 7. When the dialog window is destroyed.
    virtual void OnDestroy(CDialog* dialog);
    // 8. The kind's Field Match dialog template.
    virtual UINT GetTemplateId() const = 0;
    // 9. The first chance at every window message of the dialog: TRUE when handled, the
    // result stored.
    virtual BOOL OnWindowMessage(CDialog* dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    CFieldMatch* GetWorkingCopy() const { return m_pWorking; }

    CRecordRegister* m_pRegister;
    // The condition of the kind held inside the kind's editor; set by the kind.
    CFieldMatch* m_pWorking = nullptr;
};

class CFieldReplaceEditor : public CObject {
public:
    CFieldReplaceEditor(CRecordRegister* reg, BOOL allowsNoValue)
        : m_pRegister(reg), m_bAllowsNoValue(allowsNoValue) { }
    ~CFieldReplaceEditor() override = default;
    CFieldReplaceEditor(const CFieldReplaceEditor&) = delete;
    CFieldReplaceEditor& operator=(const CFieldReplaceEditor&) = delete;

    // 1, 2. Copy field id, mode, clear flag and (in the kinds) the kind's fields.
    virtual void LoadReplace(const CFieldReplace& replace);
    virtual void SaveReplace(CFieldReplace& replace) const;
    // 3, 4.
    virtual BOOL OnPreInitDialog(CDialog* dialog);
    virtual BOOL OnInitDialog(CDialog* dialog);
    // 5. The condition part and the replacement part are enabled separately.
    virtual void EnableControls(CDialog* dialog, BOOL conditionControls, BOOL replacementControls);
    // 6.
    virtual void DoDataExchange(CDataExchange* pDX, BOOL validateCondition, BOOL validateReplacement);
    // 7.
    virtual void OnDestroy(CDialog* dialog);
    // 8. The kind's Field Replace template.
    virtual UINT GetTemplateId() const = 0;
    // 9.
    virtual BOOL OnWindowMessage(CDialog* dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    CFieldReplace* GetWorkingCopy() const { return m_pWorking; }
    BOOL AllowsNoValue() const { return m_bAllowsNoValue; }

    CRecordRegister* m_pRegister;
    // The rule of the kind held inside the kind's editor; set by the kind.
    CFieldReplace* m_pWorking = nullptr;
    // Whether "is not set" may be the condition and "no value" the replacement: never for
    // a field the record type requires.
    BOOL m_bAllowsNoValue;
};
