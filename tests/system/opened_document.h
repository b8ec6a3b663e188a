// tests/system/opened_document.h: a file that a test describes, opened as a Document of the loaded library.
#pragma once

#include <filesystem>

#include "abi/vm_arguments.h"
#include "document/document_interface.h"
#include "runtime/vm_object.h"
#include "tests/document/visitors/samples.h"
#include "tests/system/system.h"

namespace zo::host {

/// A document's whole text, as the language's text function gives it.
inline std::string textOf(const Value& document) {
    return library().call(ids::function::kToText, {document}).utf8();
}

/// The document of a Document, as a control that shows it is given it.
inline Ref<IModeleDocument> documentModelOf(const Value& document) {
    return Ref<IModeleDocument>::Adopte(document.model<IPorteurModeleDocument>()->vpiGetModeleDocument());
}

/// A docFragment over `length` characters of a document or story, from `start`, counted from 1.
inline Value fragmentOf(const Value& holder, int32_t start, int32_t length) {
    return library().create(ETypeModele::DocFragment, {holder, start, length});
}

/// A value of the host that designates part of a document, as a control's selection does.
struct TextSelection final : CAvecInterfacesVM<CObjetVM, ISelectionTexteVM> {
    Ref<IPorteurDocument> holder;
    int32_t start = 0;  ///< From 0.
    int32_t length = 0;

    const ITypeVM* piGetTypeVM() const override { return nullptr; }
    bool vbCopieObjet(CObjetVM&, const STAppel&) override { return false; }
    IDocument* vpiGetDocument() override { return holder->vpiGetDocument(); }
    void vGetPlage(int32_t& debut, int32_t& longueur) override { debut = start, longueur = length; }
};

class OpenedDocument : public Value {
public:
    explicit OpenedDocument(const test::Docx& file)
        : Value(library().call(ids::function::kOpen, {bytesOf(file)}).check()) {}
    /// The file of that name.
    static OpenedDocument file(const std::filesystem::path& file) {
        return OpenedDocument(Opened{library().call(ids::function::kOpen, {file.string()}).check()});
    }
    /// From the short notation of `Story`.
    explicit OpenedDocument(const std::string& notation) : OpenedDocument(test::Docx(test::fromShort(notation))) {}

    /// The first paragraph or table that a position, counted from 1, is in.
    Value paragraphAt(int32_t position) const {
        return fragmentOf(*this, position, 1).get(ids::fragment::kParagraphs).at(0);
    }
    Value element(int32_t position, int32_t index) const {
        return paragraphAt(position).get(ids::paragraph::kElements).at(index);
    }

    int32_t steps() const { return library().call(ids::function::kUndoCount, {*this}).integer(); }
    void undo() const { library().call(ids::function::kUndo, {*this}).check(); }
    void reload() const { set(ids::document::kValue, bytesOf(test::Docx())).check(); }

private:
    struct Opened {
        Value document;
    };
    explicit OpenedDocument(Opened opened) : Value(std::move(opened.document)) {}
    static Value bytesOf(const test::Docx& file) { return buffer(file.bytes().Vue()); }
};

/// `gone` is a fragment of a story that an edit has taken away, and the document has a bookmark "kept" at its first
/// character: adding a bookmark over `gone`, or moving "kept" there, through the list or by copying the fragment onto
/// the bookmark's, is refused with the error of a story that is gone, and "kept" stays where it was.
inline void expectNoBookmarkIn(const OpenedDocument& document, const Value& gone) {
    const Value bookmarks = document.get(ids::document::kBookmarks);
    const int32_t steps = document.steps();
    EXPECT_EQ(bookmarks.insert("new", gone).errorCode(), 700092u);
    EXPECT_EQ(bookmarks.replace("kept", gone).errorCode(), 700092u);
    EXPECT_EQ(bookmarks.at("kept").assign(gone).errorCode(), 700092u);
    EXPECT_EQ(document.steps(), steps);
    EXPECT_FALSE(bookmarks.has("new"));
    EXPECT_EQ(bookmarks.at("kept").get(ids::fragment::kStart).integer(), 1);
    EXPECT_EQ(bookmarks.at("kept").get(ids::fragment::kEnd).integer(), 2);
}

}  // namespace zo::host
