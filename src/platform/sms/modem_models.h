// The modem models the caller numbers (1 Daruma, 2 ZTE, 3 generic): all
// speak the same GSM text-mode AT dialogue (3GPP TS 27.005/27.007); what
// sets them apart is the set-up sent before the first message, kept here
// in one table. Constant data; any thread.
#pragma once

#include <QByteArrayList>

namespace platform {

struct ModemModel {
    int number;            // as the caller writes it in "modelo"
    const char* name;      // for messages
    QByteArrayList setUp;  // commands after echo off, before text mode and character set
};

// The model of that number, or nullptr (0 and unknown numbers).
const ModemModel* findModemModel(int number);

}  // namespace platform
