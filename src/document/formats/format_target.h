// document/formats/format_target.h: what is being formatted, and the one way in which it is read and changed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "document/formats/free_numbering.h"
#include "document/formats/free_style.h"
#include "document/locks.h"
#include "document/story.h"
#include "ooxml/wordml/editing/journal.h"

namespace zo {

/// An element of a document, a value that belongs to none, or for a list and its levels both: the value then receives
/// every change too, and answers while the document lacks that list. Copies name the same thing.
///
/// The templates take the interface or the class through which the target is seen: one of the two formats,
/// `IStyleDocument`, `INumerotation`, `INiveauNumerotation` or an element's class.
class CCibleFormat {
public:
    CCibleFormat() = default;
    /// A paragraph, a cell, run content or a simple field with its story, or a style with its document.
    CCibleFormat(IDocument* histoire, CElementOOXML* element) : m_histoire(histoire), m_element(element) {}
    explicit CCibleFormat(Ref<CStyleDoc> style) : m_style(std::move(style)) {}
    /// A style that belongs to no document, whose changes are nonetheless steps of this document's history for as long
    /// as it holds the content that it had then: from then on the style stands alone, in every copy of the target.
    CCibleFormat(IDocument* histoire, Ref<CStyleDoc> style);
    /// The format of content that is in no document yet, which it keeps alive.
    CCibleFormat(Ref<IObjetRefCompte> contenu, CMiseEnFormeCaractere& format)
        : m_contenu(std::move(contenu)), m_pFormat(&format) {}
    /// These are found by number, as the document may replace them. It may be null.
    static CCibleFormat Liste(IDocument* document, int32_t id, Ref<CTableNiveaux> libre);
    static CCibleFormat Niveau(IDocument* document, int32_t id, int32_t indice, Ref<CNiveauNumerotation> libre);

    IDocument* piGetHistoire() const { return bContenuLache() ? nullptr : m_histoire.get(); }
    bool bEstNiveau() const { return m_niveau != nullptr; }
    /// What stands for it once the document has let go of its content: a style, a list or a level of the owner's own
    /// outlives that, as its values are the owner's, and takes changes without a step from then on. Nothing else does.
    std::optional<CCibleFormat> ApresHistoire() const;

    /// The caller holds the lock. An element counts only while it is in its document.
    CElementOOXML* pclGetElement() const;
    template <class Vue>
    Vue* piGet() const {
        const CElementOOXML* element = pclGetElement();
        return element ? element->pclEn<Vue>() : piGetLibre<Vue>();
    }

    /// What `lit(target)` answers under the read lock; `sinon` without a target.
    template <class Vue, class Lecture, class Valeur = std::decay_t<std::invoke_result_t<Lecture, Vue&>>>
    Valeur Lit(const Lecture& lit, std::type_identity_t<Valeur> sinon = {}) const {
        const CVerrouLectureDocument verrou(piGetHistoire());
        Vue* cible = piGet<Vue>();
        if (!cible) return sinon;
        return std::invoke(lit, *cible);
    }

    template <class Vue>
    bool bExiste() const {
        return Lit<Vue>([](const Vue&) { return true; });
    }

    /// Runs `edition`, changes made one after another, as a whole where no history groups them: a style of its own is
    /// put back as it was when memory runs out halfway.
    void EnUneFois(const std::function<void()>& edition) const {
        if (m_style && !piGetHistoire()) return ModifieStyleHorsHistoire(edition);
        edition();
    }

    /// Records `edition(journal, target)` as one step of the history, unless it leaves the journal empty. Redo calls it
    /// again. It must not move any character.
    template <class Vue, class Edition>
    bool bModifie(Edition edition) const {
        if (m_style) {
            auto surLibre = [cible = *this, edition = std::move(edition)] {
                CJournalEdition sansSuite;
                if (Vue* libre = cible.piGetLibre<Vue>()) edition(sansSuite, *libre);
            };
            if (piGetHistoire()) return bModifieStyleLibre(std::move(surLibre));
            ModifieStyleHorsHistoire(std::move(surLibre));
            return false;
        }
        // The free value of a list or a level that the document holds changes in the same step as the element, so
        // that undo and redo take it back and make it again with it: it answers once the document lacks the list.
        const bool bFait = bModifieElement([cible = *this, edition](CJournalEdition& journal, CElementOOXML& element) {
            if (Vue* vue = element.pclEn<Vue>()) edition(journal, *vue);
            Vue* libre = cible.piGetLibre<Vue>();
            if (!libre || journal.bEstVide()) return;
            if (Ref<IRestauration> restauration = cible.pclRestaurationLibre()) journal.Ajoute(std::move(restauration));
            CJournalEdition sansSuite;
            edition(sansSuite, *libre);
        });
        // A change that the history refuses is refused whole: the free value stays as the element is.
        if (Vue* libre = bFait || bHistoireRefuse() ? nullptr : piGetLibre<Vue>()) {
            CJournalEdition sansSuite;
            edition(sansSuite, *libre);
        }
        return bFait;
    }

private:
    /// Whether the history of the story refuses the steps recorded now.
    bool bHistoireRefuse() const;
    bool bModifieElement(std::function<void(CJournalEdition&, CElementOOXML&)> edition) const;
    /// Puts the free list or level back as it is now, without wanting memory.
    Ref<IRestauration> pclRestaurationLibre() const;
    /// Records the edit of the free style as a step that puts the whole style back as it was, unless it changed
    /// nothing.
    bool bModifieStyleLibre(std::function<void()> edition) const;
    /// The edit of a free style that no history records, which puts the whole style back as it was when memory runs
    /// out halfway: a copy of a style writes every field.
    void ModifieStyleHorsHistoire(const std::function<void()>& edition) const;

    /// A style of its own whose document has let go of the content that it had when the target was made. Asked before
    /// the lock is taken, it reads only whether that part is gone, which another thread may make it at any time.
    bool bContenuLache() const { return m_bSurContenu && !m_contenuHistoire; }

    template <class Vue>
    Vue* piGetLibre() const {
        const auto formats = [this](auto format) -> Vue* {
            return m_style ? format(*m_style) : m_niveau ? format(*m_niveau) : nullptr;
        };
        if constexpr (std::is_same_v<Vue, IFormatCaractereResolu>) {
            return m_pFormat ? m_pFormat : formats([](auto& porteur) { return porteur.piGetFormatCaractere(); });
        } else if constexpr (std::is_same_v<Vue, IFormatParagraphe>) {
            return formats([](auto& porteur) { return porteur.piGetFormatParagraphe(); });
        } else if constexpr (std::is_same_v<Vue, IStyleDocument>) {
            return m_style.get();
        } else if constexpr (std::is_same_v<Vue, INiveauNumerotation>) {
            return m_niveau.get();
        } else if constexpr (std::is_same_v<Vue, INumerotation>) {
            return m_liste.get();
        } else {
            return nullptr;
        }
    }

    Poignee<IDocument> m_histoire;
    /// For a list or a level, the document's main part, so that those of later content are not taken for it.
    Poignee<CElementOOXML> m_element;
    int32_t m_nIdListe = 0;
    int32_t m_nIndiceNiveau = 0;
    Ref<IObjetRefCompte> m_contenu;
    CMiseEnFormeCaractere* m_pFormat = nullptr;
    Ref<CStyleDoc> m_style;
    Ref<CTableNiveaux> m_liste;
    Ref<CNiveauNumerotation> m_niveau;
    /// For a style of its own with a document, the document's main part then.
    Poignee<CElementOOXML> m_contenuHistoire;
    bool m_bSurContenu = false;
};

/// Notes how to put a level of a document's list back as the file has it, when `element` is one. Its setters answer
/// only the value that they replace, and given back, that would write a start that the file lacked, or leave out a
/// legal mark that it wrote off.
bool bNoteNiveau(CJournalEdition& journal, CElementOOXML& element);

/// `bModifie` through a setter that answers the value which it replaces, as those of lists and levels do.
template <class Vue, class Ancienne, class Parametre>
bool bEchange(const CCibleFormat& cible, Ancienne (Vue::*echange)(Parametre), std::type_identity_t<Ancienne> valeur) {
    return cible.bModifie<Vue>([echange, valeur = std::move(valeur)](CJournalEdition& journal, Vue& vue) {
        auto* element = dynamic_cast<CElementOOXML*>(&vue);
        if (!element) {
            (vue.*echange)(valeur);
            return;
        }
        if constexpr (std::is_same_v<Vue, INiveauNumerotation>) {
            if (bNoteNiveau(journal, *element)) {
                (vue.*echange)(valeur);
                return;
            }
        }
        // The record is made before the change, which hands it the former value: running out of memory for the
        // record leaves the value as it was.
        const auto ancienne = std::make_shared<std::optional<Ancienne>>();
        journal.Ajoute(*element, [echange, ancienne](CElementOOXML& meme) {
            if (*ancienne) (meme.pclEn<Vue>()->*echange)(**ancienne);
        });
        ancienne->emplace((vue.*echange)(valeur));
    });
}

}  // namespace zo
