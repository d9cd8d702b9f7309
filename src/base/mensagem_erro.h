// The text a user sees for a caught exception: the message of our own
// errors as it stands, a plain word for exhausted memory, and the text of
// any other exception read in the platform's local 8-bit encoding (the
// encoding the C++ library and the system write it in). Any thread.
#pragma once

#include <QString>
#include <exception>

QString mensagemErro(const std::exception& erro);
