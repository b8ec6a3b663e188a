// tests/pivot/short_database.h: a database that finds no memory for one of its questions.
#pragma once

#include <optional>

#include "abi/pivot/database.h"
#include "runtime/errors/error.h"

namespace zo::test {

/// The database, but for one of its questions, which finds no memory each time that it is asked once it is armed: it
/// answers as a question that failed, and its error is a shortage until the next question. Opening a source arms it,
/// as a reader begins its reading; a reader checks the source before it opens it.
class ShortOfOneQuestion final : public IAccesDonneesHote {
public:
    enum class Question { Accepte, RubriqueExiste, DecritRubrique, EstEnDehors, EstTrouve, LitPropriete };

    /// Of the source `only` alone, unless it is empty, and of its item `item`, unless that is empty.
    ShortOfOneQuestion(IAccesDonneesHote& base, Question question, std::u16string_view only = {},
                       std::u16string_view item = {})
        : base_(base), question_(question), only_(only), item_(item) {
        shortage_.SetErreur(EErreur::MemoireInsuffisante);
    }

    bool armed = false;
    /// Of this property alone, when there is one.
    std::optional<EProprieteSource> property;

    bool vbAccepteSource(Nom source) override {
        return !refuses(Question::Accepte, source) && base().vbAccepteSource(source);
    }
    bool vbRubriqueExiste(Nom source, Nom item) override {
        return !refuses(Question::RubriqueExiste, source, item) && base().vbRubriqueExiste(source, item);
    }
    Ref<IRubriqueHote> vpiDecritRubrique(Nom source, Nom item) override {
        return refuses(Question::DecritRubrique, source, item) ? nullptr : base().vpiDecritRubrique(source, item);
    }
    bool vbEstEnDehors(Nom source) override {
        return refuses(Question::EstEnDehors, source) || base().vbEstEnDehors(source);
    }
    bool vbEstTrouve(Nom source) override {
        return !refuses(Question::EstTrouve, source) && base().vbEstTrouve(source);
    }
    const CXError& GetErreur() const override { return refusing_ ? shortage_ : base_.GetErreur(); }

    bool vbOuvre(Nom source) override {
        armed = true;
        return base().vbOuvre(source);
    }
    void vLibereRequete(Nom query) override { base().vLibereRequete(query); }
    bool vbExecuteRequete(Nom query, std::u16string_view sql) override { return base().vbExecuteRequete(query, sql); }
    bool vbLitDernier(Nom source, Nom key) override { return base().vbLitDernier(source, key); }
    bool vbLitPremier(Nom source, Nom key) override { return base().vbLitPremier(source, key); }
    bool vbLitSuivant(Nom source, Nom key, EOptionLecture option) override {
        return base().vbLitSuivant(source, key, option);
    }
    void vRetourPosition(int32_t position, ERetourPosition how) override { base().vRetourPosition(position, how); }
    std::optional<int32_t> vnSauvePosition(Nom source, Nom item) override {
        return base().vnSauvePosition(source, item);
    }
    std::u16string vsGetTexteCle(Nom source, Nom item) override { return base().vsGetTexteCle(source, item); }
    bool vbExisteAutreObjet(Nom name) override { return base().vbExisteAutreObjet(name); }
    bool vbFiltre(Nom source, Nom key, const CValeurVM& min, const CValeurVM& max) override {
        return base().vbFiltre(source, key, min, max);
    }
    bool vbSuitLiaison(Nom source, Nom item, CValeurVM& value) override {
        return base().vbSuitLiaison(source, item, value);
    }
    bool vbLitPropriete(Nom name, EProprieteSource property, CValeurVM& value) override {
        if (this->property && property != *this->property) return base().vbLitPropriete(name, property, value);
        return !refuses(Question::LitPropriete, name) && base().vbLitPropriete(name, property, value);
    }
    bool vbCherche(Nom source, Nom item, const CValeurVM& value) override {
        return base().vbCherche(source, item, value);
    }
    IServiceLiaisons* vpiGetServiceLiaisons() override { return base().vpiGetServiceLiaisons(); }
    std::optional<int32_t> vnCompare(Nom source, Nom item, const CValeurVM& a, const CValeurVM& b) override {
        return base().vnCompare(source, item, a, b);
    }
    std::u16string vsGetPremiereCle(Nom source) override { return base().vsGetPremiereCle(source); }
    bool vbEstFichierDonnees(Nom name) override { return base().vbEstFichierDonnees(name); }
    bool vbDeclareFichier(Nom name, IDescriptionFichier* description) override {
        return base().vbDeclareFichier(name, description);
    }

private:
    IAccesDonneesHote& base() {
        refusing_ = false;
        return base_;
    }
    bool refuses(Question question, Nom source, Nom item = {}) {
        refusing_ = question == question_ && (armed || question == Question::Accepte) &&
                    (only_.empty() || source == only_) && (item_.empty() || item == item_);
        return refusing_;
    }

    IAccesDonneesHote& base_;
    const Question question_;
    const std::u16string only_, item_;
    bool refusing_ = false;
    CXError shortage_;
};

}  // namespace zo::test
