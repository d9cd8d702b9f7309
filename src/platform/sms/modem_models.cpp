#include "platform/sms/modem_models.h"

namespace platform {

namespace {

const ModemModel kModels[] = {
    // Daruma: text-mode parameters set explicitly (first octet 17, validity
    // 167 = one day, PID 0, DCS 0 = GSM 7-bit), as its firmware has no
    // usable default after power-up.
    {1, "Daruma", {"AT+CSMP=17,167,0,0"}},
    // ZTE sticks announce incoming messages unasked; the indications are
    // turned off so they do not run into the answers of the batch.
    {2, "ZTE", {"AT+CNMI=0,0,0,0,0"}},
    // Any modem that keeps the standard's defaults.
    {3, "genérico", {}},
};

}  // namespace

const ModemModel* findModemModel(int number) {
    for (const ModemModel& model : kModels) {
        if (model.number == number) {
            return &model;
        }
    }
    return nullptr;
}

}  // namespace platform
