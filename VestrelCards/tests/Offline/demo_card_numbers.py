#!/usr/bin/env python3
"""Writes the offline answers with each demo card's enciphered number (unmasked_card_numbers.json,
and unmasked_card_number_response.json, the first card's, for a card the demo does not hold):
one number per card of cards_response.json, with the card's first and last four digits and a valid
check digit, enciphered as the bank does (AES-128-CBC by the openssl command line, key = the first
16 bytes of SHA-256 over the demo's salt and login secret, the demo's initialisation vector). The
cipher is deterministic, so running it again writes the same file.
Run from the repository root:
    python3 VestrelCards/tests/Offline/demo_card_numbers.py [resources folder]
CardPANDecryptorTests.cpp deciphers every entry and checks it against its card."""
import hashlib, json, subprocess, sys

res = sys.argv[1] if len(sys.argv) > 1 else "resources"
bundle = f"{res}/VestrelSDK_VestrelCards.bundle"

with open(f"{res}/Configuration/card_number_decryption_config.json") as f:
    config = json.load(f)
with open(f"{res}/session_validation_response.json") as f:
    secret = json.load(f)["secret"]
with open(f"{bundle}/cards_response.json") as f:
    cards = json.load(f)["cards"]

key = hashlib.sha256((config["salt"] + secret).encode()).hexdigest()[:32]

def luhn_ok(digits):
    total = 0
    for i, c in enumerate(reversed(digits)):
        d = int(c)
        if i % 2 == 1:
            d = d * 2 - 9 if d > 4 else d * 2
        total += d
    return total % 10 == 0

def number_for(masked, seed):
    first, last = masked.replace(" ", "")[:4], masked.replace(" ", "")[-4:]
    # Middle digits drawn from the card id, the eleventh one moved until the check digit fits.
    middle = list(hashlib.sha256(seed.encode()).hexdigest())
    middle = [str(int(c, 16) % 10) for c in middle[:8]]
    for d in range(10):
        middle[7] = str(d)
        digits = first + "".join(middle) + last
        if luhn_ok(digits):
            return " ".join(digits[i:i + 4] for i in range(0, 16, 4))
    raise SystemExit(f"no check digit for {masked}")

def encipher(text):
    out = subprocess.run(["openssl", "enc", "-aes-128-cbc", "-K", key, "-iv", config["initializationVector"],
                          "-base64", "-A"], input=text.encode(), capture_output=True, check=True)
    return out.stdout.decode().strip()

numbers = [{"id": c["id"], "cardNumber": encipher(number_for(c["number"], c["id"]))} for c in cards]
with open(f"{bundle}/unmasked_card_numbers.json", "w") as f:
    json.dump({"cardNumbers": numbers}, f, indent=2)
    f.write("\n")
with open(f"{bundle}/unmasked_card_number_response.json", "w") as f:
    json.dump({"cardNumber": numbers[0]["cardNumber"]}, f, indent=2)
    f.write("\n")
