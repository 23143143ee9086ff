#pragma once

#include <memory>
#include <string>

#include "cli/PuzzlePage.h"

namespace cli {

// A PDF file of A4 pages. The one place that talks to the PDF library (cairo).
class PdfDocument {
  public:
    // Opens `path` for writing; Ok() says whether that worked.
    explicit PdfDocument(const std::string& path);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    bool Ok() const;
    void AddPage(const PuzzlePage& page);
    // Writes the file out; false (with the library's reason in `error`) when it failed.
    bool Finish(std::string& error);

  private:
    struct Surface;
    std::unique_ptr<Surface> surface_;
};

}  // namespace cli
