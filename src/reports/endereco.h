// Mode "ENDERECO": address labels from dados/endereco.ini, one label per
// numbered section DOC1, DOC2, ..., rendered to dados/endereco.pdf.
// Main thread, inside the waiting window's show handler.
#pragma once

// Reads the request into cds_endereco.
void carregarEndereco();
// The job of the mode; ends the program.
void imprimirEndereco();
