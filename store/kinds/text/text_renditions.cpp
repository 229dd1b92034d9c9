/*
 * Keeps one global pointer to the installed services, without owning them, and answers a neutral
 * object while it is null.
 */
#include "store/kinds/text/text_renditions.h"

namespace {

CTextRenditionServices g_neutralServices;
CTextRenditionServices* g_pServices = nullptr;

} // namespace

CTextRenditionServices* SetTextRenditionServices(CTextRenditionServices* services)
{
    CTextRenditionServices* previous = g_pServices;
    g_pServices = services;
    return previous;
}

CTextRenditionServices& GetTextRenditionServices()
{
    return g_pServices ? *g_pServices : g_neutralServices;
}
