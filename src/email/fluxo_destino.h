// A write-only GMimeStream that hands every byte GMime writes to a C++
// function, so a composed message streams straight into its consumer (the
// SMTP data writer) in small chunks. Created and used on one thread.
#pragma once

#include <gmime/gmime.h>

#include "email/mensagem_email.h"

// A new stream (one reference) writing into destino, which must outlive it.
GMimeStream* criarFluxoDestino(const DestinoBytes* destino);
