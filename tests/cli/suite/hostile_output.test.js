// Output the JUnit report must carry as valid XML: markup, a control character, a lone surrogate half.
print("<system-out>]]> & \"quoted\" 'single'");
print("bell \u0007 and half \ud800 and emoji \ud83c\udfa8");
assert(false, "message with <markup> & \u0001 control");
