// Datasets (widths cut on store, byte fields, editing rules) and the project's
// parameters, which survive closing and opening the project.
#include <gtest/gtest.h>

#include "engine/erro_relatorio.h"
#include "engine/project.h"
#include "motor_teste.h"
#include "support/pasta_temporaria.h"

namespace {

using engine::Dataset;
using engine::FieldDef;
using engine::FieldType;

// Checks how a Dataset stores and returns its records, and how a Project carries parameters into
// the document it produces. A record goes through append(), setField() or the byte calls, and
// post(); it is then read back by record and column index, here 0 for nome, 1 for logo and 2 for
// obs. The project tests write a template to a temporary folder, hand its path to the Project and
// read the texts of the resulting document. Most dataset tests start from this empty three-field
// table, in which width 0 means no cut.
Dataset endereco() {
    return Dataset(QStringLiteral("cds_endereco"), {{QStringLiteral("nome"), FieldType::Text, 10},
                                                    {QStringLiteral("logo"), FieldType::Bytes, 0},
                                                    {QStringLiteral("obs"), FieldType::Text, 0}});
}

TEST(DatasetTest, TextsAreCutToTheirWidthWhenStored) {
    // The width counts characters, not bytes: eleven accented letters keep ten, and in "Rua
    // A\rCamp" the \r takes one of the ten places.
    const std::pair<QString, QString> casos[] = {
        {QString(), QString()},
        {QStringLiteral("0123456789"), QStringLiteral("0123456789")},
        {QStringLiteral("0123456789X"), QStringLiteral("0123456789")},
        {QStringLiteral("ÁÉÍÓÚáéíóúç"), QStringLiteral("ÁÉÍÓÚáéíóú")},
        {QStringLiteral("Rua A\rCampinas"), QStringLiteral("Rua A\rCamp")},
    };
    Dataset dataset = endereco();
    for (const auto& [valor, guardado] : casos) {
        dataset.append();
        dataset.setField(QStringLiteral("NOME"), valor);  // names ignore case
        // Doubled, the non-empty values have 20 to 28 characters, well past the width of nome, so
        // a cut in obs would show.
        dataset.setField(QStringLiteral("obs"), valor + valor);
        dataset.post();
    }
    ASSERT_EQ(dataset.recordCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dataset.text(i, 0), casos[i].second);
        EXPECT_EQ(dataset.text(i, 2), casos[i].first + casos[i].first);  // no width
    }
}

TEST(DatasetTest, ByteFieldsLoadFromFilesAndKeepTheirValueOnFailure) {
    PastaTemporaria pasta;
    // The explicit length keeps the bytes that follow the NUL.
    pasta.gravar(QStringLiteral("l.bmp"), QByteArray("BM\0\x01\x02", 5));
    Dataset dataset = endereco();
    dataset.append();
    dataset.loadField(QStringLiteral("logo"), pasta.caminho(QStringLiteral("l.bmp")));
    // The failed load must leave the five bytes of l.bmp in the record being edited, because
    // post() stores that record afterwards.
    EXPECT_THROW(dataset.loadField(QStringLiteral("logo"), pasta.caminho(QStringLiteral("x.bmp"))),
                 ErroEntradaSaida);
    dataset.post();
    dataset.append();
    dataset.setBytes(QStringLiteral("logo"), QByteArray("abc"));
    dataset.clearField(QStringLiteral("logo"));
    dataset.post();
    EXPECT_EQ(dataset.bytes(0, 1), QByteArray("BM\0\x01\x02", 5));
    EXPECT_TRUE(dataset.bytes(1, 1).isEmpty());
}

TEST(DatasetTest, EditingRules) {
    Dataset dataset = endereco();
    // No record being edited, unknown field, text into a byte field.
    EXPECT_THROW(dataset.setField(QStringLiteral("nome"), QStringLiteral("a")),
                 engine::ErroRelatorio);
    dataset.append();
    // Refused calls leave the record usable: nome is set on this same record further down.
    EXPECT_THROW(dataset.setField(QStringLiteral("cidade"), QStringLiteral("a")),
                 engine::ErroRelatorio);
    EXPECT_THROW(dataset.setField(QStringLiteral("logo"), QStringLiteral("a")),
                 engine::ErroRelatorio);
    // Appending posts the record being edited; records keep their order.
    dataset.setField(QStringLiteral("nome"), QStringLiteral("um"));
    dataset.append();
    dataset.setField(QStringLiteral("nome"), QStringLiteral("dois"));
    // Two records were appended, but the one still being edited does not count until post().
    EXPECT_EQ(dataset.recordCount(), 1);
    dataset.post();
    ASSERT_EQ(dataset.recordCount(), 2);
    EXPECT_EQ(dataset.text(1, 0), QStringLiteral("dois"));
    dataset.clear();
    EXPECT_EQ(dataset.recordCount(), 0);
}

TEST(ProjetoTest, ParametersSurviveCloseAndOpen) {
    PastaTemporaria pasta;
    pasta.gravar(QStringLiteral("dados/p.xml"),
                 teste::xmlModelo(QStringLiteral(
                     "<title height=\"20\">"
                     "<text x=\"0\" y=\"0\" width=\"150\" height=\"5\">A=$P{a}</text>"
                     "<text x=\"0\" y=\"5\" width=\"150\" height=\"5\">B=$P{B}</text>"
                     "<text x=\"0\" y=\"10\" width=\"150\" height=\"5\">C=$P{c}</text>"
                     "</title>")));
    engine::Connections conexoes;
    engine::Project projeto(conexoes);
    projeto.setTemplateFile(pasta.caminho(QStringLiteral("dados/p.xml")));
    projeto.setParameter(QStringLiteral("a"), QStringLiteral("antes de abrir"));
    projeto.open();
    // Set while the project is open, and in lower case although the template asks for $P{B}. The
    // parameter c is not set at all and prints as empty text.
    projeto.setParameter(QStringLiteral("b"), QStringLiteral("antes de fechar"));
    projeto.close();
    EXPECT_FALSE(projeto.isOpen());
    projeto.open();
    const engine::Document documento = projeto.executeToDocument();
    EXPECT_EQ(teste::textos(documento, 0),
              (QStringList{QStringLiteral("A=antes de abrir"), QStringLiteral("B=antes de fechar"),
                           QStringLiteral("C=")}));
}

TEST(ProjetoTest, MissingTemplateIsAnErrorAndExecuteOpensWhenClosed) {
    PastaTemporaria pasta;
    engine::Connections conexoes;
    engine::Project projeto(conexoes);
    projeto.setTemplateFile(pasta.caminho(QStringLiteral("dados/falta.xml")));
    try {
        // A missing file is reported by open(), not by setTemplateFile().
        projeto.open();
        FAIL();
    } catch (const engine::ErroModelo& erro) {
        EXPECT_TRUE(erro.mensagem().endsWith(
            QStringLiteral("falta.xml: arquivo de modelo não encontrado")));
    }
    pasta.gravar(QStringLiteral("dados/falta.xml"),
                 teste::xmlModelo(QStringLiteral("<title height=\"5\"/>")));
    // There is no open() here: executeToDocument() opens the project itself, and the earlier
    // failed open() does not prevent it.
    EXPECT_EQ(projeto.executeToDocument().pageCount(), 1);
}

}  // namespace

// Texts are packed into shared blocks: values that straddle a block's end,
// a value longer than a block and empty values all read back whole.
TEST(DatasetTest, ManyTextsOfEverySizeReadBackWhole) {
    Dataset dataset = endereco();
    std::vector<QString> guardados;
    for (int i = 0; i < 3000; ++i) {
        // 37 and 200 share no factor, so apart from the long value at 1500 the lengths run through
        // 0 to 199 in mixed order: i = 1 gives 37, i = 6 gives 22, and a multiple of 200 gives an
        // empty text.
        const qsizetype tamanho = i == 1500 ? 70000 : (i * 37) % 200;
        QString valor(tamanho, QChar(u'a' + i % 26));
        if (i % 7 == 0 && !valor.isEmpty()) {
            valor[0] = u'ç';  // two bytes in the column
        }
        dataset.append();
        dataset.setField(QStringLiteral("obs"), valor);
        dataset.post();
        guardados.push_back(valor);
    }
    // Reading starts after the last post(), so a later text that damaged an earlier one would show
    // up here.
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(dataset.text(i, 2), guardados[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(dataset.textIsEmpty(i, 2), guardados[static_cast<size_t>(i)].isEmpty());
    }
}
