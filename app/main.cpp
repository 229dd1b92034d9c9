// Vellory starts here and hands control to the application object.
#include "platform/windows/app.h"

int main(int argc, char** argv) { return VlRunApplication(argc, argv); }
