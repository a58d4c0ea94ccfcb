// "Esporta come testo...": the file name asked for, the game's files refused, a file
// that exists replaced only when the user says so, and the export written with its
// progress in the status line.
#pragma once

// Asks for the file name and writes the export, with progress in the status line. A
// file that cannot be written is told in a message box; the program goes on.
void ExportText();

// "Esporta come pagina web...": the same questions for the page of the list
// (shiplist.html in the list's folder by default), written as one whole file.
void ExportPage();
