#include "platform/ZYP_Printers.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/ZYP_SafeSave.h"

namespace zyr {

EPrinter::~EPrinter() = default;

namespace {
// Takes the PDF as Qt writes it into the new file and keeps the first write
// error, which Qt's PDF writer does not look at.
class SaveDevice : public QIODevice {
public:
  explicit SaveDevice(TSafeSave &Save) : FSave(Save) { open(QIODevice::WriteOnly); }
  int Error = 0;

protected:
  qint64 readData(char *, qint64) override { return -1; }
  qint64 writeData(const char *data, qint64 len) override {
    if (Error == 0)
      Error = FSave.WriteAll(data, size_t(len));
    return Error == 0 ? len : -1;
  }

private:
  TSafeSave &FSave;
};
} // namespace

struct TPrinter::Impl {
  // The page layout, and the system printer when there is no file name.
  std::unique_ptr<QPrinter> printer;
  // A PDF file: its new content, until EndDoc puts it in place.
  std::unique_ptr<TSafeSave> save;
  std::unique_ptr<SaveDevice> device;
  std::unique_ptr<QPdfWriter> pdf;
  // Ends the PDF document; the error of its writes, if any.
  int dropWriter() {
    const int err = device ? device->Error : 0;
    pdf.reset();
    device.reset();
    return err;
  }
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
  QPaintDevice *dev = d->printer.get();
  if (!FFileName.empty()) {
    // Written into a new file beside the target, which replaces the target
    // at EndDoc only: an earlier file stays until the document is complete.
    auto save = std::make_unique<TSafeSave>();
    const int rc = save->Open(FFileName);
    if (rc != 0)
      throw EPrinter(FileErrorText("Cannot create the printer output file", FFileName, rc));
    d->save = std::move(save);
    d->device = std::make_unique<SaveDevice>(*d->save);
    d->pdf = std::make_unique<QPdfWriter>(d->device.get());
    d->pdf->setResolution(PixelsPerInch());
    d->pdf->setPageLayout(d->printer->pageLayout());
    d->pdf->setTitle(QString::fromStdString(FTitle));
    dev = d->pdf.get();
  }
  FSurface.SetDevice(dev, true);
  if (FSurface.Painter() == nullptr) {
    FSurface.SetDevice(nullptr);
    d->dropWriter();
    d->save.reset();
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
  const bool ok = d->pdf ? d->pdf->newPage() && d->device->Error == 0 : d->printer->newPage();
  if (!ok)
    throw EPrinter(d->device && d->device->Error != 0
                       ? FileErrorText("Cannot start a new page: cannot write file", FFileName,
                                       d->device->Error)
                       : std::string("Cannot start a new page"));
  ++FPageNumber;
  FCanvas.MoveTo(0, 0);
}

void TPrinter::EndDoc() {
  checkPrinting();
  FSurface.SetDevice(nullptr); // ends the painter and so the document
  FPrinting = false;
  FPageNumber = 0;
  if (!d->save)
    return;
  int rc = d->dropWriter();
  const std::unique_ptr<TSafeSave> save = std::move(d->save);
  if (rc == 0)
    rc = save->Commit();
  else
    save->Discard();
  if (rc != 0)
    throw EPrinter(FileErrorText("Cannot write the printer output file", FFileName, rc));
}

void TPrinter::Abort() {
  checkPrinting();
  if (!d->pdf)
    d->printer->abort();
  FSurface.SetDevice(nullptr);
  FPrinting = false;
  FAborted = true;
  FPageNumber = 0;
  // Only the printer's own unfinished file goes; whatever FileName held stays.
  d->dropWriter();
  d->save.reset();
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
