/*
 * Hooks the modal reminder dialog into the background check's services, keeping whatever clock is
 * already set there.
 */
#include "contacts/appointments/appointments_install.h"

#include "contacts/appointments/appointment_record.h"
#include "contacts/appointments/entry/appointment_reminder_dlg.h"

void InstallAppointmentServices()
{
    AppointmentCheckServices services = GetAppointmentCheckServices();
    services.showReminder = &ShowAppointmentReminder;
    SetAppointmentCheckServices(services);
}
