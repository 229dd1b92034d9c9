/*
 * Keeps one process-wide pointer to the rendering services; it is not owned here, so an installed
 * object must outlive its use.
 */
#include "fields/text/text_render_services.h"

namespace {

CTextRenderServices g_neutralServices;
CTextRenderServices* g_pServices = nullptr;

} // namespace

CTextRenderServices* SetTextRenderServices(CTextRenderServices* services)
{
    CTextRenderServices* previous = g_pServices;
    g_pServices = services;
    return previous;
}

CTextRenderServices& GetTextRenderServices()
{
    return g_pServices ? *g_pServices : g_neutralServices;
}
