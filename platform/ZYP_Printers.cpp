#include "platform/ZYP_Printers.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace zyr {

EPrinter::~EPrinter() = default;

struct TPrinter::Impl {
  std::unique_ptr<QPrinter> printer;
};

TPrinter::TPrinter() : d(std::make_unique<Impl>()) {
  FCanvas.SetSurface(&FSurface);
  FCanvas.SetIsPrinterCanvas(true);
}

TPrinter::~TPrinter() {
  if (FPrinting)
    Abort();
  FCanvas.SetSurface(nullptr);
  FSurface.SetDevice(nullptr);
}

bool TPrinter::HasSystemPrinter() { return !QPrinterInfo::defaultPrinter().isNull(); }

void TPrinter::configure() {
  if (!d->printer) {
    if (QGuiApplication::instance() == nullptr)
      throw EPrinter("The application object does not exist");
    d->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  }
  QPrinter &p = *d->printer;
  if (FFileName.empty()) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
      throw EPrinter("There is no default printer currently selected");
    p.setOutputFormat(QPrinter::NativeFormat);
    p.setPrinterName(info.printerName());
  } else {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(FFileName));
  }
  p.setResolution(PixelsPerInch());
  p.setPageSize(QPageSize(QPageSize::A4));
  p.setPageOrientation(FOrientation == poLandscape ? QPageLayout::Landscape
                                                   : QPageLayout::Portrait);
  p.setDocName(QString::fromStdString(FTitle));
}

void TPrinter::checkPrinting() const {
  if (!FPrinting)
    throw EPrinter("Printer is not currently printing");
}

void TPrinter::BeginDoc() {
  if (FPrinting)
    throw EPrinter("Printing in progress");
  configure();
  FSurface.SetDevice(d->printer.get(), true);
  if (FSurface.Painter() == nullptr) {
    FSurface.SetDevice(nullptr);
    throw EPrinter(FFileName.empty()
                       ? std::string("Cannot start printing")
                       : "Cannot create the printer output file \"" + FFileName + "\"");
  }
  FPrinting = true;
  FAborted = false;
  FPageNumber = 1;
  // Keep the font's point size at the printer's resolution.
  TFont *f = FCanvas.Font();
  if (f->PixelsPerInch() != PixelsPerInch()) {
    const int32_t size = f->Size();
    f->SetPixelsPerInch(PixelsPerInch());
    f->SetSize(size);
  }
  FCanvas.MoveTo(0, 0);
}

void TPrinter::NewPage() {
  checkPrinting();
  if (!d->printer->newPage())
    throw EPrinter("Cannot start a new page");
  ++FPageNumber;
  FCanvas.MoveTo(0, 0);
}

void TPrinter::EndDoc() {
  checkPrinting();
  FSurface.SetDevice(nullptr); // ends the painter and so the document
  FPrinting = false;
  FPageNumber = 0;
}

void TPrinter::Abort() {
  checkPrinting();
  d->printer->abort();
  FSurface.SetDevice(nullptr);
  FPrinting = false;
  FAborted = true;
  FPageNumber = 0;
  if (!FFileName.empty())
    QFile::remove(QString::fromStdString(FFileName));
}

int32_t TPrinter::PageWidth() {
  if (!FPrinting)
    configure();
  return d->printer->pageLayout().paintRectPixels(PixelsPerInch()).width();
}

int32_t TPrinter::PageHeight() {
  if (!FPrinting)
    configure();
  return d->printer->pageLayout().paintRectPixels(PixelsPerInch()).height();
}

void TPrinter::SetFileName(const std::string &f) {
  if (FPrinting)
    throw EPrinter("Printing in progress");
  FFileName = f;
}

void TPrinter::SetOrientation(TPrinterOrientation o) {
  if (FPrinting)
    throw EPrinter("Printing in progress");
  FOrientation = o;
}

namespace {
TPrinter *gPrinter = nullptr;
void freePrinter() {
  delete gPrinter;
  gPrinter = nullptr;
}
} // namespace

TPrinter *Printer() {
  if (gPrinter == nullptr) {
    if (QGuiApplication::instance() == nullptr)
      throw EPrinter("The application object does not exist");
    gPrinter = new TPrinter();
    qAddPostRoutine(freePrinter);
  }
  return gPrinter;
}

} // namespace zyr
