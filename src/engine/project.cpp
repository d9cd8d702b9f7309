/*
 * Holds the template file name, the parameters and the loaded template, and hands them to the fill
 * functions, loading the template on first use.
 */
#include "engine/project.h"

#include "engine/erro_relatorio.h"
#include "engine/filler.h"
#include "engine/pdf_writer.h"
#include "engine/template_loader.h"

namespace engine {

// Only a reference is kept, so connections must outlive the project.
Project::Project(const Connections& connections) : connections_(connections) {}

Project::~Project() = default;

void Project::setTemplateFile(const QString& path) {
    templateFile_ = path;
}

void Project::open() {
    if (templateFile_.isEmpty()) {
        throw ErroModelo(QStringLiteral("(sem nome)"), 0,
                         QStringLiteral("nenhum arquivo de modelo foi indicado"));
    }
    // The old template is replaced only after loading succeeds; if loadTemplate throws, the one
    // loaded before stays in use.
    loaded_ = std::make_unique<Template>(loadTemplate(templateFile_));
}

void Project::close() {
    loaded_.reset();
}

void Project::setParameter(const QString& name, const QString& value) {
    parameters_.set(name, value);
}

// A loaded template is reused as it is, so a new file name has no effect on a run until open() or
// close() is called.
const Template& Project::ensureOpen() {
    if (!loaded_) {
        open();
    }
    return *loaded_;
}

Document Project::executeToDocument(const PageProgress& progress) {
    return fill(ensureOpen(), connections_, parameters_, progress);
}

PagedReport Project::executeToPages(const PageProgress& progress) {
    return PagedReport(ensureOpen(), connections_, parameters_, progress);
}

void Project::executeToPdf(const QString& pdfPath, const PageProgress& progress) {
    // Pages are written as they are filled.
    fillToPdf(ensureOpen(), connections_, parameters_, pdfPath, {}, progress);
}

}  // namespace engine
