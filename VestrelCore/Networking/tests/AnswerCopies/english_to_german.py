# The English texts of the demo answers in German.
WORDS = {
 # contovista
 "Budget":"Budget","Transactions":"Buchungen","Statistics":"Statistik","Carbon footprint":"Klima-Fussabdruck",
 "Finance manager settings":"Einstellungen Finanzassistent","Accounts at other banks":"Konten bei anderen Banken",
 "Groceries · 12 Dec 2026":"Lebensmittel · 12. Dez. 2026","Groceries · 3 Dec 2026":"Lebensmittel · 3. Dez. 2026",
 "Convenience store · 28 Nov 2026":"Quartierladen · 28. Nov. 2026","Migros Bank refund":"Migros Bank Rückerstattung",
 "Restaurant budget almost used up":"Restaurantbudget fast aufgebraucht",
 "You have spent CHF 412.60 of your CHF 450.00 restaurant budget this month.":"Sie haben diesen Monat CHF 412.60 Ihres Restaurantbudgets von CHF 450.00 ausgegeben.",
 "Show budget":"Budget anzeigen","Salary received":"Lohn eingegangen",
 "CHF 15,690.30 arrived on your private account on 25 December.":"CHF 15,690.30 sind am 25. Dezember auf Ihrem Privatkonto eingegangen.",
 "See transactions":"Buchungen ansehen",
 "New subscription detected: Streamflix Premium at CHF 24.90 per month, charged to your Visa card":"Neues Abo erkannt: Streamflix Premium für CHF 24.90 pro Monat, belastet auf Ihrer Visa-Karte",
 "A recurring payment to a new merchant was found. Check whether you still want it.":"Eine wiederkehrende Zahlung an einen neuen Händler wurde gefunden. Prüfen Sie, ob Sie sie noch wünschen.",
 "Review":"Prüfen","Your carbon footprint fell by 8 %":"Ihr Klima-Fussabdruck ist um 8 % gesunken",
 "Fewer fuel purchases this month lowered your estimated footprint.":"Weniger Tankfüllungen in diesem Monat haben Ihren geschätzten Fussabdruck gesenkt.",
 "Show footprint":"Fussabdruck anzeigen","Savings goal reached":"Sparziel erreicht",
 "Holiday 2027: CHF 3,000.00 saved.":"Ferien 2027: CHF 3,000.00 gespart.",
 # ebill
 "No e-bill registration":"Keine eBill-Registrierung","The customer has no e-bill identifier yet.":"Der Kunde hat noch keine eBill-Kennung.",
 "E-bill service unavailable":"eBill-Dienst nicht verfügbar",
 "The e-bill service could not be reached. Please try again later.":"Der eBill-Dienst ist nicht erreichbar. Bitte versuchen Sie es später erneut.",
 # payments
 "The recipient's bank did not accept the instant payment.":"Die Bank des Empfängers hat die Sofortzahlung nicht angenommen.",
 "The instant payment has been executed.":"Die Sofortzahlung wurde ausgeführt.",
 # app settings
 "Household":"Haushalt",
 # devices
 "My phone":"Mein Telefon",
}
def tr(s): return WORDS.get(s,s)
