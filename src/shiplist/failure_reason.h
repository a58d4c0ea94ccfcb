// The reason of a failure of the files in words, for every caller that tells it: the
// editor's messages and the commands' lines.
#pragma once

#include <string>

// The reason of a failure code in words, code page 437 in the interface language
// ("cartella inesistente", "file non trovato", "accesso negato", "disco pieno", "nome non
// valido", "errore di lettura/scrittura", ...; "errore n° N" for any other code).
std::string FailureReason(int code);
