/*
 * Drives one parentless Qt rubber band, made at the first Show and reused after that.
 */
#include "platform/windows/rubber_band.h"

#include <QPointer>
#include <QRubberBand>

struct CScreenRubberBand::Impl {
    QPointer<QRubberBand> band;
    CRect rect{0, 0, 0, 0};
};

CScreenRubberBand::CScreenRubberBand() : m_impl(std::make_unique<Impl>()) {}

CScreenRubberBand::~CScreenRubberBand()
{
    // Without a parent widget nothing else owns the band; before the first Show the pointer is
    // null and delete does nothing.
    delete m_impl->band.data();
}

void CScreenRubberBand::Show(const RECT& screenRect)
{
    m_impl->rect = screenRect;
    if (!m_impl->band)
        m_impl->band = new QRubberBand(QRubberBand::Rectangle);
    m_impl->band->setGeometry(screenRect.left, screenRect.top, screenRect.right - screenRect.left,
                              screenRect.bottom - screenRect.top);
    m_impl->band->show();
}

void CScreenRubberBand::Hide()
{
    if (m_impl->band)
        m_impl->band->hide();
}

BOOL CScreenRubberBand::IsShown() const { return m_impl->band && m_impl->band->isVisible(); }

// Hide leaves this value alone.
CRect CScreenRubberBand::GetRect() const { return m_impl->rect; }
