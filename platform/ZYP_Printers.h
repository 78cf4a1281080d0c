// The printer: pages drawn through a canvas into a PDF file or onto the
// system printer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ZYP_Graphics.h"

namespace zyr {

class ZYRPLATFORM_EXPORT EPrinter : public Exception {
public:
  using Exception::Exception;
  ~EPrinter() override;
};

enum TPrinterOrientation : uint8_t { poPortrait, poLandscape };

// With FileName set, the document goes to that PDF file; with FileName
// empty, to the system's default printer (EPrinter "There is no default
// printer currently selected" when there is none). Pages are A4 at 600 pixels
// per inch.
class ZYRPLATFORM_EXPORT TPrinter : public TObject {
public:
  TPrinter();
  ~TPrinter() override;

  // Starts a document with its first page. EPrinter "Printing in progress"
  // while a document is open; EPrinter when the output cannot be opened.
  void BeginDoc();
  // Starts the next page. EPrinter "Printer is not currently printing"
  // outside BeginDoc/EndDoc (likewise for EndDoc and Abort).
  void NewPage();
  // A PDF file replaces an earlier file of its name only here, complete;
  // EPrinter "Cannot write the printer output file "name": cause" when it
  // cannot be written (the earlier file then stays).
  void EndDoc();
  // Ends the document without finishing it: the PDF file being written is
  // dropped, an earlier file of the name stays as it was.
  void Abort();
  bool Printing() const { return FPrinting; }
  bool Aborted() const { return FAborted; }
  // 1-based number of the page being drawn; 0 outside a document.
  int32_t PageNumber() const { return FPageNumber; }

  // The printer's canvas (IsPrinterCanvas is true; its font has the
  // printer's pixels per inch). Drawing outside a document raises
  // EInvalidGraphicOperation.
  TCanvas *Canvas() { return &FCanvas; }
  // Printable area in printer pixels.
  int32_t PageWidth();
  int32_t PageHeight();
  int32_t PixelsPerInch() const { return 600; }

  const std::string &Title() const { return FTitle; }
  void SetTitle(const std::string &t) { FTitle = t; }
  const std::string &FileName() const { return FFileName; }
  // Not while printing (EPrinter "Printing in progress").
  void SetFileName(const std::string &f);
  TPrinterOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TPrinterOrientation o);
  // True when the system has a default printer.
  static bool HasSystemPrinter();

private:
  struct Impl;
  void configure();
  void checkPrinting() const;
  std::unique_ptr<Impl> d;
  TPaintSurface FSurface;
  TCanvas FCanvas;
  std::string FTitle;
  std::string FFileName;
  TPrinterOrientation FOrientation = poPortrait;
  bool FPrinting = false;
  bool FAborted = false;
  int32_t FPageNumber = 0;
};

// The application's printer object (the application object must exist).
ZYRPLATFORM_EXPORT TPrinter *Printer();

} // namespace zyr
