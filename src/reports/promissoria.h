// Mode "PROMISSORIA": promissory notes from dados/promissoria.ini, one note
// per numbered section DOC1, DOC2, ..., rendered to dados/promissoria.pdf.
// Main thread, inside the waiting window's show handler.
#pragma once

// Reads the request into cds_promiss and, when there is a logo, cds_logo.
void carregarPromissoria();
// The job of the mode; ends the program.
void imprimirPromissoria();
