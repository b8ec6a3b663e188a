// tests/document/support/document_fixture.cpp: loading a test's document, and reading it back.
#include "tests/document/support/document_fixture.h"

#include "document/stories/header_commands.h"
#include "document/visitors/section_queries.h"
#include "ooxml/drawingml/objects/drawing_content.h"
#include "ooxml/package/relationships.h"
#include "ooxml/wordml/inline/run_content.h"
#include "ooxml/wordml/numbering/definition.h"
#include "ooxml/wordml/numbering/instance.h"
#include "ooxml/wordml/numbering/level.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value.h"

namespace zo::test {
namespace {

// Builds a test's document from short notation or from file bytes, and reads a story back as plain
// text. The notation is completed into a file whose bytes go to the other constructor, which loads
// them and then subscribes to modifications, so the load itself adds nothing to the recorded
// changes. To read back, textOf sizes a string to the story and the visitor overwrites it position
// by position.
struct PositionWriter final : CVisiteurDocument {
    EVisite vTexte(INoeudTexte& piece) override {
        const CXString characters = piece.GetTexte();
        // A piece whose text is not as long as the pending length is skipped, so replace never
        // shifts the positions after it.
        if (characters.size() == nGetEnAttente()) text.replace(nGetPosition(), characters.size(), characters.Vue());
        return EVisite::Entre;
    }
    EVisite vFinParagraphe(IParagrapheDocument& paragraph, bool empty) override {
        text.at(nGetPosition()) = u'\n';
        return CVisiteurDocument::vFinParagraphe(paragraph, empty);
    }

    std::u16string text;
};

}  // namespace

namespace {

Docx completed(std::string_view notation, const std::function<void(Docx&)>& complete) {
    // The ending is tested on the notation before fromShort expands it, hence no prefix there but
    // one in what is appended.
    Docx file(fromShort(notation) + (notation.ends_with("</sectPr>") ? "" : "<w:sectPr/>"));
    if (complete) complete(file);
    return file;
}

}  // namespace

Document::Document(std::string_view notation, const std::function<void(Docx&)>& complete)
    : Document(completed(notation, complete).bytes()) {}

Document::Document(const CXBuffer& file) {
    CXError error;
    if (!document_->bChargeSimple(nullptr, CValeurVM::BufferPartage(file), {}, EModeOuverture::Lecture, error))
        throw std::runtime_error(sVersUTF8(error.sGetMessage()));
    // The callback holds a copy of changes_ rather than this, so it doesn't depend on where the
    // Document object lives.
    onChanges_ = document_->Centre().modifications.Abonne([changes = changes_](const CTableauModifications& batch) {
        changes->insert(changes->end(), batch.begin(), batch.end());
    });
}

// The lock ends on return and the reference owns nothing: a caller that outlives the content must
// hold a Ref.
IDocument& Document::headerOrFooter(bool header) const {
    const CVerrouEcritureDocument lock(get());
    auto& section = *pclSectionAPosition(document_->pclGetRacine(), 0)->pclGetElement()->pclEn<CElementW_sectPr>();
    return *document_->pclGetPorteurEntetePied(pclGetEntetePied(*document_, section, header, EGenrePage::Impaire));
}

std::string textOf(IDocument& story) {
    const CVerrouLectureDocument lock(story);
    PositionWriter writer;
    // Positions that no visit writes stay visible as asterisks: for "ab" in one paragraph, "***"
    // becomes "ab*", then "ab\n".
    writer.text.assign(story.pclGetRacine().nGetLongueur(), u'*');
    writer.nParcourt(story.pclGetRacine());
    return sVersUTF8(writer.text);
}

// The id must name an existing list, as that lookup is not tested; from the bullet on, a missing
// link gives "none".
std::string bulletPictureOf(const CPartieDocx_numbering& lists, int32_t id) {
    const CElementW_numPicBullet* bullet = lists.pclChercheNum(id)->pclGetNiveauNum(0)->pclGetPuce();
    const CElementOOXML* shape = bullet ? bullet->pclGetForme() : nullptr;
    const auto* children = shape ? shape->pclEn<CConteneurOOXML>() : nullptr;
    CElementOOXML* data = children ? children->pclChercheEnfantParType(ETypeElement::V_imagedata) : nullptr;
    const CElementOPC_Relationship* relation =
        data ? lists.pclChercheRelationParId(data->pclEn<IImageDessin>()->szGetIdRelation()) : nullptr;
    const CPartieOOXML* target = relation ? relation->pclGetCible() : nullptr;
    if (!target) return "none";
    const CXBuffer bytes = target->GetContenuBrut();
    // The explicit size keeps zero bytes inside the picture.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace zo::test
