Function main()
  s = "Wände €"
  main = UCase(Mid(s, 2, 3)) & Len(s) & InStr(s, "€") & InStrRev(s, "e") & Replace(s, "e", "E") & StrReverse(s) & Trim("  x ") & Left(s, 2) & Right(s, 1) & Join(Split("a,b", ","), "+")
End Function
