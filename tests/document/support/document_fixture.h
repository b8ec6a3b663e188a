// tests/document/support/document_fixture.h: a loaded document, given in the short notation of `Story`.
#pragma once

#include "document/document.h"
#include "document/undo/command.h"
#include "tests/ooxml/support/story_fixture.h"

namespace zo {
class CPartieDocx_numbering;
}

namespace zo::test {

/// `Document doc("<p>{text}</p>"); doc->sGetTexteBrut();`. It converts to the holder of its body.
class Document {
public:
    explicit Document(std::string_view notation = "<p/>", const std::function<void(Docx&)>& complete = nullptr);
    /// A whole file.
    explicit Document(const CXBuffer& file);

    CDocument* get() const { return document_.get(); }
    CDocument* operator->() const { return get(); }
    CDocument& operator*() const { return *get(); }
    operator IDocument&() const { return *get(); }

    /// The body in the short notation, as `Story` shows it.
    std::string shown() const { return view().shown(); }
    /// The `n`-th element of a class in the body.
    template <class T>
    T& nth(size_t n = 0) const {
        return view().nth<T>(n);
    }

    CSuiviSelection& selection() const { return *document_->pclGetSuiviSelection(); }
    Ref<CPlageDocument> range(uint32_t start, uint32_t length) const {
        return pclCreePlageDocument(get(), start, length);
    }
    /// The usual header or footer of the first section, which is created if need be.
    IDocument& header() const { return headerOrFooter(true); }
    IDocument& footer() const { return headerOrFooter(false); }

    CGestionnaireAnnulation& history() const { return document_->Annulation(); }
    void undo() const { history().Annule(); }
    void redo() const { history().Refait(); }
    /// The change entries posted since the last call.
    CTableauModifications changes() { return std::exchange(*changes_, {}); }

private:
    Story view() const { return Story(Ref(document_->pclGetPaquet())); }
    IDocument& headerOrFooter(bool header) const;

    Ref<CDocument> document_ = pclCreeDocumentModele();
    std::shared_ptr<CTableauModifications> changes_ = std::make_shared<CTableauModifications>();
    CAbonnement onChanges_;
};

/// The characters of a story in UTF-8, one for each position: "\n" for a paragraph mark, and "*" for whatever is not
/// text.
std::string textOf(IDocument& story);

/// The bytes of the picture that the first level of list `id` shows, as text; "none" without one.
std::string bulletPictureOf(const CPartieDocx_numbering& lists, int32_t id);

/// Puts the services back as they were when it goes: `ReplacedServices keep; ServicesDocument().creeCorrecteur = ...`.
class ReplacedServices {
public:
    ~ReplacedServices() { ServicesDocument() = saved_; }

private:
    STServicesDocument saved_ = ServicesDocument();
};

}  // namespace zo::test
