// What the program installs for its appointments at start-up: the reminder dialog that the
// background check shows for a due reminder.
#pragma once

void InstallAppointmentServices();
