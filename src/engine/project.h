// A template project, the object a report job drives: it names a template
// file, loads and validates it on open(), keeps named parameters (which
// survive close() and open()), and runs the template with the published
// datasets into a PDF or into a page model for the printer and the preview.
// Owned by the report job that runs it; main thread.
#pragma once

#include <QString>
#include <memory>

#include "engine/connections.h"
#include "engine/filler.h"
#include "engine/page_model.h"
#include "engine/paged_report.h"
#include "engine/parameters.h"
#include "engine/template_model.h"

namespace engine {

class Project {
  public:
    explicit Project(const Connections& connections);
    ~Project();
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    // Names the template file; takes effect at the next open().
    void setTemplateFile(const QString& path);
    const QString& templateFile() const { return templateFile_; }
    // Loads and validates the template. Throws ErroModelo (missing file,
    // malformed template: file, line and problem).
    void open();
    // Forgets the loaded template; parameters stay.
    void close();
    bool isOpen() const { return loaded_ != nullptr; }

    void setParameter(const QString& name, const QString& value);
    const Parameters& parameters() const { return parameters_; }

    // Runs the template (opening it first when closed) into a PDF at path,
    // telling progress each page as it is filled.
    // Throws ErroModelo / ErroRelatorio; an existing PDF at path survives
    // any failure.
    void executeToPdf(const QString& pdfPath, const PageProgress& progress = {});
    // Runs the template (opening it first when closed) into a page model,
    // for the printer and the preview.
    Document executeToDocument(const PageProgress& progress = {});
    // Runs the template (opening it first when closed) into a report whose
    // pages are filled again when asked for (the preview of long runs). It
    // reads this project's template and parameters: neither may change, nor
    // the project close, while it is in use.
    PagedReport executeToPages(const PageProgress& progress = {});

  private:
    const Template& ensureOpen();

    const Connections& connections_;
    QString templateFile_;
    Parameters parameters_;
    std::unique_ptr<Template> loaded_;
};

}  // namespace engine
