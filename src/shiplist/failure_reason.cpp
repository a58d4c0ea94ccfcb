// The reasons of failure codes in words.
#include "shiplist/failure_reason.h"

#include "i18n/translate.h"
#include "platform/platform.h"

// Codes that would tell the user the same thing share one reason, so the text alone does not
// identify the code. A code without a case of its own still gets an answer, never an empty string,
// and only there does the number appear.
std::string FailureReason(int code) {
    switch (code) {
        case platform::PathNotFound:
            return _("cartella inesistente");
        case platform::FileNotFound:
            return _("file non trovato");
        case platform::PermissionDenied:
        case platform::PathFileAccessError:
            return _("accesso negato");
        case platform::DiskFull:
            return _("disco pieno");
        case platform::BadFileName:
        case platform::BadFileNameOrNumber:
            return _("nome non valido");
        case platform::DeviceIOError:
        case platform::DiskMediaError:
        case platform::InputPastEndOfFile:
            return _("errore di lettura/scrittura");
        case platform::DiskNotReady:
            return _("disco non pronto");
        case platform::TooManyFiles:
            return _("troppi file aperti");
        case platform::FileAlreadyOpen:
            return _("file già aperto");
        case platform::OutOfMemory:
            return _("memoria insufficiente");
        default:
            // The number goes in through %1, so a translation can place it wherever its own word
            // order needs it.
            return i18n::Format(_("errore n° %1"), {std::to_string(code)});
    }
}
