/*
 * Defines the process-wide e-mail request record; its texts start empty.
 */
#include "email/requisicao_email.h"

RequisicaoEmail vgEmail;
