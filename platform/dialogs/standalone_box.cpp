/*
 * Shows one message box, first starting a GUI engine that lives only for this call when the
 * process has none.
 */
#include "platform/dialogs/standalone_box.h"

#include "platform/dialogs/msgbox.h"

#include <QApplication>

#include <memory>

int VlShowStandaloneMessageBox(int argc, char** argv, const char* text, const char* caption, UINT type)
{
    std::unique_ptr<QApplication> engine;
    if (!QCoreApplication::instance())
        engine = std::make_unique<QApplication>(argc, argv);
    return MessageBox(nullptr, text, caption, type);
}
