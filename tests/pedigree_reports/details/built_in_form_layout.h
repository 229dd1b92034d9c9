// The built-in forms of a form type as the tests look at them: names sorted, a form read
// from its definition, and its boxes laid out on a printable page of 1000 x 500 units (or
// 500 x 1000 upright) at 100 units an inch.
#pragma once

#include "forms/model/document_form.h"
#include "forms/types/form_type.h"
#include "platform/drawing/dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace builtinforms {

inline std::vector<std::string> Sorted(const CStringArray& names)
{
    std::vector<std::string> out;
    for (int i = 0; i < names.GetSize(); ++i)
        out.emplace_back(names[i].GetString());
    std::sort(out.begin(), out.end());
    return out;
}

inline std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

inline bool Load(const CFormType& kind, const char* name, CDocumentForm& form)
{
    CString text;
    form.ResetForm();
    return kind.GetBuiltInText(name, text) && form.SetFromSettingsString(text);
}

// The boxes of the form laid out on a printable page of 1000 x 500 units (or 500 x 1000
// upright), by name.
struct Placed {
    std::string name;
    CRect rect;
};
inline std::vector<Placed> LayOut(const CFormType& kind, const char* name, bool landscape)
{
    CPresetResolutionDC dc;
    EXPECT_TRUE(dc.Create(100, 100));
    CDocumentForm form;
    EXPECT_TRUE(Load(kind, name, form)) << name;
    EXPECT_TRUE(form.LayOutPages(nullptr, &dc, landscape ? 1000 : 500, landscape ? 500 : 1000, 0));
    EXPECT_EQ(form.m_nPageCount, 1);
    std::vector<Placed> out;
    for (int i = 0; i < form.GetBoxCount(); ++i)
        out.push_back({form.GetBox(i)->m_props.m_strName.GetString(), form.GetBox(i)->m_layout.rect});
    return out;
}

} // namespace builtinforms
