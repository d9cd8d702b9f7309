/*
 * Runs a report: loads the template on first use, fills it from the connections and parameters,
 * and returns a document or writes a PDF. The loaded template is kept between runs until close or
 * another open. A status window, if the options ask for one, exists only for the length of one
 * run.
 */
#include "reports/engine/project.h"

#include "reports/engine/erro_relatorio.h"
#include "reports/engine/filler.h"
#include "reports/engine/pdf_writer.h"
#include "reports/engine/status_window.h"
#include "reports/engine/template_loader.h"

namespace engine {

Project::Project(const Connections& connections, ProjectOptions options)
    : connections_(connections), options_(std::move(options)) {}

Project::~Project() = default;

// Stores the path only; a template already loaded stays in use until open is called, or close
// followed by a run.
void Project::setTemplateFile(const QString& path) {
    templateFile_ = path;
}

void Project::open() {
    if (templateFile_.isEmpty()) {
        throw ErroModelo(QStringLiteral("(sem nome)"), 0,
                         QStringLiteral("nenhum arquivo de modelo foi indicado"));
    }
    // Loading comes before the assignment, so if it throws, the template loaded earlier is still
    // there.
    loaded_ = std::make_unique<Template>(loadTemplate(templateFile_));
}

void Project::close() {
    loaded_.reset();
}

void Project::setParameter(const QString& name, const QString& value) {
    parameters_.set(name, value);
}

const Template& Project::ensureOpen() {
    if (!loaded_) {
        open();
    }
    return *loaded_;
}

Document Project::run(StatusWindow* status) {
    const Template& report = ensureOpen();
    // The callback may be handed a null window, so it tests for one on each page.
    return fill(report, connections_, parameters_, [status](int page) {
        if (status != nullptr) {
            status->page(page);
        }
    });
}

// Returns null when no status is wanted, and the callers carry on without a window.
std::unique_ptr<StatusWindow> Project::statusWindow() const {
    if (!options_.showStatus) {
        return nullptr;
    }
    return std::make_unique<StatusWindow>(options_.statusTitle, options_.statusText);
}

Document Project::executeToDocument() {
    const auto status = statusWindow();
    return run(status.get());
}

void Project::executeToPdf(const QString& pdfPath) {
    // The status window stays up while the pages are filled and written.
    const auto status = statusWindow();
    // The lambda borrows the raw pointer; status keeps the window alive until fillToPdf has
    // returned.
    StatusWindow* window = status.get();
    fillToPdf(ensureOpen(), connections_, parameters_, pdfPath, {}, [window](int page) {
        if (window != nullptr) {
            window->page(page);
        }
    });
}

}  // namespace engine
