// abi/vm_arguments.h: the arguments that reach a function as an interface: controls, variables, holders of a model.
#pragma once

#include <array>
#include <cstdint>

#include "abi/vm_element.h"

namespace zo {

class CValeurVM;
class IDocument;
class IModeleDocument;

/// An argument that stands for a control. Each query answers nothing when the control is of another sort.
class IParametreVM {
public:
    /// What error messages call the argument.
    virtual const char16_t* vpszDescription() const = 0;      // 4
    virtual Ref<IObjetRefCompte> vpiGetModelePlanning() = 0;  // 36
    virtual Ref<IObjetRefCompte> vpiGetModeleTimeline() = 0;  // 38
    virtual Ref<IObjetRefCompte> vpiGetModeleGantt() = 0;     // 41
    /// The control itself: an `IControleDocument`, for one.
    virtual Ref<IObjetRefCompte> vpiGetControle() = 0;          // 51
    virtual Ref<IObjetRefCompte> vpiGetEditeurDiagramme() = 0;  // 55

protected:
    ~IParametreVM() = default;
};

/// A word-processing control.
class IControleDocument : public IObjetRefCompte {
public:
    /// With a reference for the caller; null when it shows none.
    virtual IDocument* vpiGetDocument() = 0;  // 27

protected:
    ~IControleDocument() = default;
};

/// The kinds of extra interface that a type may offer, and an argument require.
enum class EGenreInterface : uint32_t { SourceImage = 1, PorteurDocument = 3, FormeCarte = 6 };

/// The extra interface `PorteurDocument`: a Document, a header or footer, or a control that shows a document.
class IPorteurDocument : public IModeleVM {
public:
    ZO_CONSTANTES(7, 1, 1)
    /// With a reference for the caller; null when it holds none.
    virtual IDocument* vpiGetDocument() = 0;  // 8

protected:
    ~IPorteurDocument() = default;
};

/// The extra interface `PorteurDocument` of a Document, which also lends its document to the controls that show it.
class IPorteurModeleDocument : public IPorteurDocument {
public:
    /// The document as the document factory hands it out, whose operations never let an exception reach the host, with
    /// a reference for the caller; null when memory runs out, and the host is told. The `IDocument` of slot 8 is only
    /// handed back to the library: it is no way into the document's operations.
    virtual IModeleDocument* vpiGetModeleDocument() = 0;  // 9

protected:
    ~IPorteurModeleDocument() = default;
};

/// The extra interface `SourceImage`, which only types of the host offer.
class ISourceImage : public IModeleVM {
public:
    /// The picture as a value: an image, its bytes, or a file name.
    virtual void vGetValeurImage(CValeurVM& valeur) = 0;  // 8

protected:
    ~ISourceImage() = default;
};

/// A value of the host that designates part of a document, such as a control's selection.
class ISelectionTexteVM : public IPorteurDocument {
public:
    /// `debut` counts from 0.
    virtual void vGetPlage(int32_t& debut, int32_t& longueur) = 0;  // 9

protected:
    ~ISelectionTexteVM() = default;
};

/// A variable of the caller, handed over unresolved.
class IVariableVM : public IInterfaceVM {
public:
    static constexpr uint32_t kGenreDocument = 120;
    using Position = std::array<int32_t, 6>;

    virtual uint32_t vnGetGenre() const = 0;  // 6
    /// The six numbers that place the item at (a, b).
    virtual Position vGetPosition(int32_t a, int32_t b) = 0;                        // 51
    virtual void vSetPosition(const Position& position, int32_t b, int32_t a) = 0;  // 143
    virtual bool vbChargeDocument(const CValeurVM& source, const char16_t* motDePasse, uint32_t mode,
                                  CXError& erreur) = 0;  // 144

protected:
    ~IVariableVM() = default;
};

}  // namespace zo
