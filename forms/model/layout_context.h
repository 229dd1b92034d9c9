// What a form supplies to the layout of its boxes: the device resolution, the page and
// its margins in device units, and the lookup of a box by its id. Laid-out boxes live in
// one vertical strip of pages: page n covers n × page height to (n + 1) × page height,
// and the margins repeat on every page.
#pragma once

class CFormBox;

struct CFormLayoutContext {
    virtual ~CFormLayoutContext() = default;
    // Only ids that the form's rules name are asked for; null for an unknown id.
    virtual CFormBox* FindLayoutBox(int id) const = 0;
    void ClearLayoutMetrics()
    {
        m_nUnitsX = m_nUnitsY = m_nPageHeight = 0;
        m_nMarginLeft = m_nMarginTop = m_nMarginRight = m_nMarginBottom = 0;
        m_nPrintableWidth = m_nPrintableHeight = 0;
    }

    int m_nUnitsX = 0;
    int m_nUnitsY = 0;
    int m_nPageHeight = 0;
    int m_nMarginLeft = 0;
    int m_nMarginTop = 0;
    int m_nMarginRight = 0;
    int m_nMarginBottom = 0;
    int m_nPrintableWidth = 0;
    int m_nPrintableHeight = 0;
};

// Layout flag: content is not measured (boxes keep the heights of their rules).
constexpr int kLayoutNoMeasure = 1;
